/*
 * Turns SDL events into the few things the game understands: key actions, a bounded frame time and
 * a single pointer in drawing pixels. PointerInput merges mouse and touch into one PointerFeed,
 * and m_finger_down with m_finger records which finger owns it, if one does. set_mapping() has to
 * run before positions mean anything, since touch positions are scaled by the window size and the
 * y flip needs the drawing height.
 */
#include "app/desktop/desktop_input.hpp"

#include <algorithm>

namespace crumb {

KeyAction key_action(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || key.repeat) return KeyAction::None;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyAction::Back;
        case SDLK_F11:
            return KeyAction::ToggleFullscreen;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return (key.keysym.mod & KMOD_ALT) ? KeyAction::ToggleFullscreen : KeyAction::None;
        case SDLK_m:
            // With Ctrl, Alt or the GUI key held, M is left alone; Shift+M still mutes.
            return (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) ? KeyAction::None
                                                                        : KeyAction::ToggleMute;
        case SDLK_F3:
            return KeyAction::ToggleDebug;
        default:
            return KeyAction::None;
    }
}

double frame_seconds(Uint64 now, Uint64 last, Uint64 frequency) {
    // The counters are unsigned, so a reading that went backwards would wrap to a huge difference
    // without this test.
    if (now <= last || frequency == 0) return 0;
    double s = static_cast<double>(now - last) / static_cast<double>(frequency);
    return std::min(s, kMaxFrameSeconds);
}

void PointerInput::set_mapping(int window_w, int window_h, int pixels_w, int pixels_h) {
    m_scale_x = window_w > 0 ? static_cast<float>(pixels_w) / static_cast<float>(window_w) : 1;
    m_scale_y = window_h > 0 ? static_cast<float>(pixels_h) / static_cast<float>(window_h) : 1;
    m_window_w = static_cast<float>(window_w);
    m_window_h = static_cast<float>(window_h);
    m_pixels_h = pixels_h;
}

Vec3 PointerInput::to_pixels(float x, float y) const {
    // With an 800x600 window drawn at 1600x1200 both scales are 2, so the point (100, 50) becomes
    // (200, 1100).
    return {x * m_scale_x, static_cast<float>(m_pixels_h) - y * m_scale_y, 0};
}

void PointerInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as mouse events marked SDL_TOUCH_MOUSEID. Skipping those
            // keeps one tap from being fed twice, and a finger already down shuts out the real
            // mouse.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !m_finger_down)
                m_feed.down(
                    to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !m_finger_down)
                m_feed.move(
                    to_pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !m_finger_down)
                m_feed.up(
                    to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
            // A held mouse button blocks a new finger as well.
            if (m_finger_down || m_feed.held()) break;  // only the first finger points
            m_finger_down = true;
            m_finger = e.tfinger.fingerId;
            m_feed.down(to_pixels(e.tfinger.x * m_window_w, e.tfinger.y * m_window_h));
            break;
        case SDL_FINGERMOTION:
            if (m_finger_down && e.tfinger.fingerId == m_finger)
                m_feed.move(to_pixels(e.tfinger.x * m_window_w, e.tfinger.y * m_window_h));
            break;
        case SDL_FINGERUP:
            // Lifting another finger changes nothing; the pointer stays with the one that pressed
            // first.
            if (m_finger_down && e.tfinger.fingerId == m_finger) {
                m_finger_down = false;
                m_feed.up(to_pixels(e.tfinger.x * m_window_w, e.tfinger.y * m_window_h));
            }
            break;
        default:
            break;
    }
}

void PointerInput::release() {
    m_feed.release();
    // Forgetting the finger means its later motion and lift are ignored until a new press.
    m_finger_down = false;
}

}  // namespace crumb
