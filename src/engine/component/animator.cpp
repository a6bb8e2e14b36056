// Placeholder: replaced by clip playback.
#include "platform/components.hpp"

namespace crumb {
void Animator::play(const std::string& state) { m_state = state; m_time = 0; }
void Animator::rebind() { m_state = default_state; m_time = 0; }
void Animator::advance(float dt) { m_time += dt; }
}  // namespace crumb
