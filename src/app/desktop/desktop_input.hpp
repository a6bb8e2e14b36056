#pragma once
// The window's input as the engine sees it: the mouse or the first finger as the
// one pointer, a frame at a time; the keys the desktop game answers to.

#include <SDL.h>

#include "app/runner/pointer_feed.hpp"

namespace crumb {

// What a key press does in the window.
enum class KeyAction { None, Back, ToggleFullscreen, ToggleMute, ToggleDebug };
// Escape and the Android back key are the back key; F11 and Alt+Enter toggle full
// screen; M mutes; F3 shows the debug overlay. Repeats of a held key do nothing.
KeyAction key_action(const SDL_KeyboardEvent& key);

// The frame time from two performance-counter readings, clamped so that a stall
// (a dragged window, a debugger) does not fast-forward the game.
double frame_seconds(Uint64 now, Uint64 last, Uint64 frequency);
constexpr double kMaxFrameSeconds = 0.25;

class PointerInput {
public:
    // Window coordinates (points, y down) to drawing pixels (y up): on a high-DPI
    // screen one point is several pixels.
    void set_mapping(int window_w, int window_h, int pixels_w, int pixels_h);
    // Mouse and touch events; anything else is ignored.
    void handle(const SDL_Event& e);
    // The pointer for the next frame (PointerFeed's rules).
    PointerState take_frame() { return m_feed.take_frame(); }
    // The window lost focus: a held pointer lets go.
    void release();
    bool held() const { return m_feed.held(); }

private:
    Vec3 to_pixels(float x, float y) const;

    float m_scale_x = 1, m_scale_y = 1;
    float m_window_w = 0, m_window_h = 0;  // touches come as fractions of these
    int m_pixels_h = 0;
    PointerFeed m_feed;
    SDL_FingerID m_finger = 0;
    bool m_finger_down = false;
};

}  // namespace crumb
