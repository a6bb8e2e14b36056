#pragma once
// The top of the cake, where the decorations go: the decoration scene puts them
// there and the serving scene eats them. The serving scene stands the cake with
// its blanket over the table's bite area, and the decoration scene keeps every
// decoration's whole picture inside that area (in the cake's own space), so a tap
// anywhere on a decoration takes a bite.

#include <algorithm>

#include "platform/math.hpp"

namespace cake_top {

struct Area {
    float left, bottom, right, top;
};

// Where a bite lands on the serving scene's table (world units, bounds exclusive).
inline constexpr Area kBiteArea{-2.4f, -1.91f, 2.4f, 0.0f};

// Where the serving scene stands "Cake_Delicious": the bed, centred 1.7 left of
// the cake's origin, then stands in the middle of the bite area.
inline constexpr crumb::Vec3 kServedAt{1.7f, 0, 0};

// How far inside the bite area a decoration's picture stays: the bounds take no
// bite, and a finger's press is read at a single point.
inline constexpr float kInset = 0.06f;

// The decorations' area in the cake's own space: the bite area, where the serving
// scene puts it, less the inset.
constexpr Area area() {
    return {kBiteArea.left - kServedAt.x + kInset, kBiteArea.bottom - kServedAt.y + kInset,
            kBiteArea.right - kServedAt.x - kInset, kBiteArea.top - kServedAt.y - kInset};
}

// A decoration's place in the cake's space for a spot given as shares (0 to 1)
// across and up the area; `low` and `high` are its picture's corners relative to
// its origin, so the whole picture stays inside. A picture bigger than the area
// is centred on it.
inline crumb::Vec2 place(float across, float up, crumb::Vec2 low, crumb::Vec2 high) {
    const Area a = area();
    auto along = [](float share, float from, float to, float lo, float hi) {
        const float first = from - lo, last = to - hi;
        if (first > last) return (from + to - lo - hi) / 2;
        return first + std::clamp(share, 0.0f, 1.0f) * (last - first);
    };
    return {along(across, a.left, a.right, low.x, high.x),
            along(up, a.bottom, a.top, low.y, high.y)};
}

}  // namespace cake_top
