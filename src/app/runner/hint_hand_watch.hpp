#pragma once
// A hint hand that shows where nothing can be done is a lie the child believes.
// After every frame of a scenario or a mash this looks at each hint hand that is
// showing (a sprite named "indicator..." or "hand...", or tagged "hint"): it must
// lie over something that takes a press or a drop (an enabled collider, a usable
// button, or the picture such a thing belongs to). One that has shown for more
// than a second over nothing of the kind gets one warning line naming the hand,
// the scene and the time, once until it hides or points at something live again.
// While the pointer is held (a drag under way) the hand is not checked.

#include <unordered_map>

#include "engine/scene/world.hpp"

namespace crumb {

class HintHandWatch {
public:
    static constexpr double kGrace = 1.0;  // seconds a hand may point at nothing

    void frame(World& world);
    // Warnings written so far.
    int warnings() const { return m_warnings; }

private:
    struct Showing {
        double since = 0;  // since when it has shown over nothing live
        double seen = 0;   // the last frame it showed
        bool warned = false;
    };
    std::unordered_map<ObjectId, Showing> m_hands;
    int m_warnings = 0;
};

}  // namespace crumb
