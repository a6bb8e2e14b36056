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

// The pointer as what lies under an overlay (the parental gate, a full-screen ad)
// sees it: resting where it is, neither held nor pressed nor released.
inline PointerState resting(const PointerState& p) {
    return {p.position};
}

}  // namespace crumb
