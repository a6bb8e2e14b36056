#pragma once
// Turns a collider's world outline into convex polygons Box2D can test.
//
// b2PolygonShape holds one convex polygon of at most b2_maxPolygonVertices points,
// and its Set() welds points at Box2D's slop and asserts on slivers. Our outlines
// come from content (any point count, sometimes concave) and from objects scaled
// to nothing, so the pieces are built here and the shapes filled in directly:
//   - a convex outline of up to 8 points is one piece;
//   - a longer convex outline is fanned into pieces of up to 8 points;
//   - a simple concave outline is ear-clipped into triangles, so a point in a notch
//     is outside, as it is for picking;
//   - a self-crossing outline falls back to its convex hull.
// Outlines without area (fewer than three distinct points, all on a line, or
// non-finite) give no pieces: such a collider touches nothing.

#include <span>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/math.hpp"

namespace crumb {

class ConvexPieces {
public:
    // Appends the pieces of `outline` to `out` and sets `bounds` to the outline's
    // box. False (and nothing appended) when the outline has no area.
    bool build(std::span<const Vec2> outline, std::vector<b2PolygonShape>& out, b2AABB& bounds);

private:
    bool clean(std::span<const Vec2> outline, b2AABB& bounds);
    // Puts the polygon in counter-clockwise order; false when it has no area.
    bool counter_clockwise(std::vector<b2Vec2>& poly) const;
    bool self_crossing() const;
    bool all_left_turns() const;
    void convex_hull();
    bool ear_clip(std::vector<b2PolygonShape>& out);
    void add_convex(std::span<const b2Vec2> poly, std::vector<b2PolygonShape>& out) const;

    // Reused between calls so a moving collider costs no allocations here.
    std::vector<b2Vec2> m_points;
    std::vector<b2Vec2> m_hull;
    std::vector<int> m_ring;
    float m_extent = 0;
};

}  // namespace crumb
