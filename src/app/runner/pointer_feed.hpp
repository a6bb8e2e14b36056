#pragma once
// The one pointer as the game receives it, a frame at a time, from presses, moves
// and releases in drawing pixels (y up). The window's mouse and touch and the
// headless runner's scenario and mash lines all go through here, so a scripted
// tap reaches the game exactly as a mouse click would.

#include "platform/input.hpp"

namespace crumb {

class PointerFeed {
public:
    void down(Vec3 at);
    void move(Vec3 at);
    void up(Vec3 at);
    // The pointer for the next frame. A press and its release within one frame both
    // reach the game; a press that follows a release waits for the next frame (with
    // its own release, if that came too).
    PointerState take_frame();
    // A held pointer lets go where it is (the window lost focus, a run ends).
    void release();
    bool held() const { return m_held; }
    Vec3 position() const { return m_position; }

private:
    Vec3 m_position;
    bool m_held = false;
    bool m_pressed = false;
    bool m_released = false;
    bool m_press_waiting = false;  // a press after a release, for the next frame
    bool m_release_waiting = false;
    Vec3 m_waiting_at;
};

}  // namespace crumb
