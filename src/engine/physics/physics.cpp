// Placeholder: replaced by the tree-based implementation.
#include "engine/physics/physics.hpp"

namespace crumb {
struct Physics::Impl {
    EnterFn on_enter;
};
Physics::Physics(EnterFn on_enter) : m(std::make_unique<Impl>()) { m->on_enter = std::move(on_enter); }
Physics::~Physics() = default;
void Physics::mark_changed(Collider&) {}
void Physics::remove(Collider&) {}
void Physics::detect() {}
Collider* Physics::pick(Vec2) const { return nullptr; }
void Physics::clear() {}
std::size_t Physics::proxy_count() const { return 0; }
}  // namespace crumb
