#include "engine/physics/convex_pieces.hpp"

#include <algorithm>
#include <cmath>

namespace crumb {

namespace {

// Relative to the outline's size, so tiny and huge colliders behave alike.
constexpr float kWeld = 1e-6f;      // points closer than this are one point
constexpr float kStraight = 1e-5f;  // sine of a turn too small to be a corner
constexpr float kFlat = 1e-6f;      // area too small to touch anything

float cross(b2Vec2 a, b2Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float turn(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return cross(b - a, c - b);
}

bool on_segment(b2Vec2 a, b2Vec2 b, b2Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Touching counts: an outline that meets itself at a point is not simple either.
bool segments_meet(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 d) {
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && on_segment(a, b, c)) || (d2 == 0 && on_segment(a, b, d)) ||
           (d3 == 0 && on_segment(c, d, a)) || (d4 == 0 && on_segment(c, d, b));
}

bool in_triangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

float twice_area(std::span<const b2Vec2> pts, std::span<const int> ring) {
    float sum = 0;
    b2Vec2 o = pts[ring[0]];
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        sum += cross(pts[ring[i]] - o, pts[ring[i + 1]] - o);
    return sum;
}

}  // namespace

bool ConvexPieces::build(std::span<const Vec2> outline, std::vector<b2PolygonShape>& out,
                         b2AABB& bounds) {
    if (!clean(outline, bounds)) return false;
    const std::size_t first = out.size();
    if (self_crossing()) {
        // Its net area says little (a symmetric bow tie has none), so the hull's decides.
        convex_hull();
        if (counter_clockwise(m_hull)) add_convex(m_hull, out);
        return out.size() > first;
    }
    if (!counter_clockwise(m_points)) return false;
    if (all_left_turns()) {
        add_convex(m_points, out);
    } else if (!ear_clip(out)) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
        convex_hull();
        add_convex(m_hull, out);
    }
    return out.size() > first;
}

bool ConvexPieces::clean(std::span<const Vec2> outline, b2AABB& bounds) {
    m_points.clear();
    if (outline.empty()) return false;
    bounds.lowerBound = bounds.upperBound = {outline[0].x, outline[0].y};
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bounds.lowerBound = b2Min(bounds.lowerBound, {p.x, p.y});
        bounds.upperBound = b2Max(bounds.upperBound, {p.x, p.y});
    }
    b2Vec2 size = bounds.upperBound - bounds.lowerBound;
    m_extent = std::max(size.x, size.y);
    if (!(m_extent > 0) || !std::isfinite(m_extent)) return false;

    const float weld = kWeld * m_extent;
    for (Vec2 p : outline) {
        b2Vec2 v{p.x, p.y};
        if (m_points.empty() || b2DistanceSquared(v, m_points.back()) > weld * weld)
            m_points.push_back(v);
    }
    while (m_points.size() > 1 &&
           b2DistanceSquared(m_points.back(), m_points.front()) <= weld * weld)
        m_points.pop_back();

    // Straight-through points and zero-width spikes add nothing and would read as
    // reflex corners; dropping one can expose another, hence the repeat.
    for (bool dropped = true; dropped && m_points.size() >= 3;) {
        dropped = false;
        for (std::size_t i = 0; i < m_points.size() && m_points.size() >= 3;) {
            std::size_t n = m_points.size();
            b2Vec2 e1 = m_points[i] - m_points[(i + n - 1) % n];
            b2Vec2 e2 = m_points[(i + 1) % n] - m_points[i];
            if (std::fabs(cross(e1, e2)) <= kStraight * e1.Length() * e2.Length()) {
                m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
            } else {
                ++i;
            }
        }
    }
    return m_points.size() >= 3;
}

bool ConvexPieces::counter_clockwise(std::vector<b2Vec2>& poly) const {
    float area2 = 0;
    for (std::size_t i = 1; i + 1 < poly.size(); ++i)
        area2 += cross(poly[i] - poly[0], poly[i + 1] - poly[0]);
    if (!(std::fabs(area2) / 2 > kFlat * m_extent * m_extent)) return false;
    if (area2 < 0) std::reverse(poly.begin(), poly.end());
    return true;
}

bool ConvexPieces::self_crossing() const {
    const std::size_t n = m_points.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours share a point
            if (segments_meet(m_points[i], m_points[i + 1], m_points[j], m_points[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

bool ConvexPieces::all_left_turns() const {
    const std::size_t n = m_points.size();
    for (std::size_t i = 0; i < n; ++i)
        if (turn(m_points[(i + n - 1) % n], m_points[i], m_points[(i + 1) % n]) <= 0) return false;
    return true;
}

void ConvexPieces::convex_hull() {
    // Andrew's monotone chain; collinear points are left out.
    std::sort(m_points.begin(), m_points.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    m_hull.clear();
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t base = m_hull.size();
        for (std::size_t k = 0; k < m_points.size(); ++k) {
            b2Vec2 p = pass == 0 ? m_points[k] : m_points[m_points.size() - 1 - k];
            while (m_hull.size() >= base + 2 &&
                   turn(m_hull[m_hull.size() - 2], m_hull.back(), p) <= 0)
                m_hull.pop_back();
            m_hull.push_back(p);
        }
        m_hull.pop_back();  // the next chain starts with it
    }
}

bool ConvexPieces::ear_clip(std::vector<b2PolygonShape>& out) {
    m_ring.clear();
    for (std::size_t i = 0; i < m_points.size(); ++i) m_ring.push_back(static_cast<int>(i));
    const std::span<const b2Vec2> pts = m_points;
    while (m_ring.size() > 3) {
        const std::size_t m = m_ring.size();
        bool clipped = false;
        for (std::size_t k = 0; k < m && !clipped; ++k) {
            int ia = m_ring[(k + m - 1) % m], ib = m_ring[k], ic = m_ring[(k + 1) % m];
            b2Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (turn(a, b, c) <= 0) continue;
            bool empty = true;
            for (int j : m_ring) {
                if (j == ia || j == ib || j == ic) continue;
                if (in_triangle(pts[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            const b2Vec2 tri[3] = {a, b, c};
            add_convex(tri, out);
            m_ring.erase(m_ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) {
            // Only rounding can leave a rest without ears; a flat rest is done.
            return std::fabs(twice_area(pts, m_ring)) / 2 <= kFlat * m_extent * m_extent;
        }
    }
    const b2Vec2 last[3] = {pts[m_ring[0]], pts[m_ring[1]], pts[m_ring[2]]};
    if (turn(last[0], last[1], last[2]) > 0) add_convex(last, out);
    return true;
}

void ConvexPieces::add_convex(std::span<const b2Vec2> poly,
                              std::vector<b2PolygonShape>& out) const {
    auto emit = [&out](b2Vec2 first, std::span<const b2Vec2> rest) {
        b2PolygonShape s;
        // Unused slots are copied with the shape; zero them so nothing is read unset.
        std::fill(std::begin(s.m_vertices), std::end(s.m_vertices), b2Vec2{0, 0});
        std::fill(std::begin(s.m_normals), std::end(s.m_normals), b2Vec2{0, 0});
        s.m_radius = 0;  // exact outlines: no skin around the shapes
        s.m_count = static_cast<int32>(rest.size() + 1);
        s.m_vertices[0] = first;
        std::copy(rest.begin(), rest.end(), s.m_vertices + 1);
        b2Vec2 c{0, 0};
        for (int32 i = 0; i < s.m_count; ++i) {
            c += s.m_vertices[i];
            b2Vec2 edge = s.m_vertices[(i + 1) % s.m_count] - s.m_vertices[i];
            s.m_normals[i] = b2Cross(edge, 1.0f);
            s.m_normals[i].Normalize();
        }
        s.m_centroid = (1.0f / static_cast<float>(s.m_count)) * c;
        out.push_back(s);
    };
    if (poly.size() < 3) return;
    // A fan from the first point; each piece is the first point plus up to seven
    // consecutive ones, neighbouring pieces sharing an edge.
    constexpr std::size_t kRest = b2_maxPolygonVertices - 1;
    for (std::size_t start = 1; start + 1 < poly.size();) {
        std::size_t end = std::min(start + kRest - 1, poly.size() - 1);
        emit(poly[0], poly.subspan(start, end - start + 1));
        start = end;
    }
}

}  // namespace crumb
