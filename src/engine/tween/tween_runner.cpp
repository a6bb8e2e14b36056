// Placeholder: replaced by the real facility.
#include "engine/tween/tween_runner.hpp"

namespace crumb {
struct TweenRunner::Impl {};
TweenRunner::TweenRunner(TweenHost&) : m(std::make_unique<Impl>()) {}
TweenRunner::~TweenRunner() = default;
void TweenRunner::move_to(GameObject&, const TweenArgs&) {}
void TweenRunner::scale_to(GameObject&, const TweenArgs&) {}
void TweenRunner::rotate_to(GameObject&, const TweenArgs&) {}
void TweenRunner::rotate_by(GameObject&, const TweenArgs&) {}
void TweenRunner::fade_to(GameObject&, const TweenArgs&) {}
void TweenRunner::shake_rotation(GameObject&, const TweenArgs&) {}
void TweenRunner::pause(GameObject&) {}
void TweenRunner::resume(GameObject&) {}
int TweenRunner::count(const GameObject&) const { return 0; }
void TweenRunner::advance(float) {}
void TweenRunner::remove_object(ObjectId) {}
void TweenRunner::clear() {}
std::size_t TweenRunner::size() const { return 0; }
}  // namespace crumb
