/*
 * Gathers pointer events into flags that take_frame hands out and clears, holding back a press
 * that would otherwise share a frame with an earlier release.
 */
#include "app/runner/pointer_feed.hpp"

namespace crumb {

void PointerFeed::down(Vec3 at) {
    if (m_released) {
        m_press_waiting = true;
        m_waiting_at = at;
        return;
    }
    m_position = at;
    m_held = true;
    m_pressed = true;
}

void PointerFeed::move(Vec3 at) {
    // A waiting press must not shift the point of the release before it.
    if (!m_press_waiting) m_position = at;
}

void PointerFeed::up(Vec3 at) {
    if (m_press_waiting) {
        m_release_waiting = true;  // a quick second tap: all of it next frame
        return;
    }
    if (!m_held) return;
    m_position = at;
    m_held = false;
    m_released = true;
}

PointerState PointerFeed::take_frame() {
    PointerState p{m_position, m_held, m_pressed, m_released};
    m_pressed = m_released = false;
    // Runs after p is copied, so the waiting press appears in the following call.
    if (m_press_waiting) {
        m_position = m_waiting_at;
        m_pressed = true;
        m_held = !m_release_waiting;
        m_released = m_release_waiting;
        m_press_waiting = m_release_waiting = false;
    }
    return p;
}

void PointerFeed::release() {
    if (m_held) {
        m_held = false;
        m_released = true;
    }
    m_press_waiting = m_release_waiting = false;
}

}  // namespace crumb
