#pragma once
#include "platform/math.hpp"

namespace crumb {

// The primary pointer (mouse or first touch) in screen pixels, y up.
struct PointerState {
    Vec3 position;
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

}  // namespace crumb
