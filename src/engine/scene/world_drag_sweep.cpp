// A dragged object's contacts along the way its finger went this frame.
//
// The pointer is read once a frame, so a fast finger or a slow frame moves a
// dragged thing in one jump, and contacts are tested only where it lands: a
// trigger it passed over in between would never hear of it, and a stroke would
// touch fewer things the lower the frame rate. The jump is walked in steps no
// longer than half the smallest collider the object carries, each step tested,
// so the enters of one stroke come in the order the finger met them, at any
// frame rate.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/world.hpp"

namespace crumb {

namespace {

// Bounds a jump across the whole picture to a modest number of passes.
constexpr int kMaxSteps = 64;

bool still_follows(const GameObject& obj) {
    if (obj.is_destroyed() || !obj.active_in_hierarchy()) return false;
    for (auto& c : obj.components())
        if (c->kind() == ComponentKind::Script && !c->is_removed() && c->enabled() &&
            static_cast<const Script&>(*c).follows_pointer())
            return true;
    return false;
}

bool moved_off(Vec3 now, Vec3 set) {
    constexpr float kSame = 1e-5f;  // a parent's transform may round the way back
    return std::fabs(now.x - set.x) > kSame || std::fabs(now.y - set.y) > kSame ||
           std::fabs(now.z - set.z) > kSame;
}

}  // namespace

float World::sweep_spacing(GameObject& obj) {
    float smallest = std::numeric_limits<float>::infinity();
    each_collider(obj, true, [&](Collider& c) {
        if (!c.is_active_and_enabled()) return;
        const std::vector<Vec2> outline = c.world_outline();
        if (outline.empty()) return;
        Vec2 lo = outline.front(), hi = outline.front();
        for (const Vec2& p : outline) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const float extent = std::min(hi.x - lo.x, hi.y - lo.y);
        if (extent > 0) smallest = std::min(smallest, extent);
    });
    return smallest / 2;
}

void World::sweep_dragged(GameObject& obj, Vec3 from) {
    if (!still_follows(obj)) return;
    Transform& t = obj.transform();
    const Vec3 to = t.position();
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    if (distance == 0) return;
    const float spacing = sweep_spacing(obj);
    if (!std::isfinite(spacing) || distance <= spacing) return;
    const int steps = std::min(kMaxSteps, static_cast<int>(std::ceil(distance / spacing)));
    for (int k = 1; k < steps; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(steps);
        const Vec3 at = from + (to - from) * f;
        t.set_position(at);
        m_physics.detect();
        if (obj.is_destroyed()) return;
        // What it met moved it: that is where it is now.
        if (moved_off(t.position(), at)) return;
        // What it met took it from the finger: it ends where the finger is, as a
        // frame without the walk would leave it.
        if (!still_follows(obj)) break;
    }
    t.set_position(to);
}

}  // namespace crumb
