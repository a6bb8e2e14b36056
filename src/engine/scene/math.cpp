/*
 * Builds and applies the rotations and affine matrices that place things in space. Angles in
 * degrees become a quaternion, whose three rotated axes are scaled into the columns of a 3x4
 * matrix, with the translation as its last column. Points are column vectors, so in both kinds of
 * product the right-hand factor acts first. Nothing here keeps state between calls.
 */
#include "platform/math.hpp"

namespace crumb {

Quat Quat::from_euler(Vec3 d) {
    auto axis = [](float deg, int which) {
        // A quaternion holds half the angle: 90 degrees about one axis gives w and that axis's
        // part both about 0.7071.
        float h = deg * kDegToRad * 0.5f;
        Quat q{std::cos(h), 0, 0, 0};
        float s = std::sin(h);
        (which == 0 ? q.x : which == 1 ? q.y : q.z) = s;
        return q;
    };
    // Z first, then X, then Y, as mainstream engines apply Euler angles.
    return axis(d.y, 1) * axis(d.x, 0) * axis(d.z, 2);
}

// Brings an angle into 0 up to 360, so -90 becomes 270. Values from 359.9995 up become 0;
// otherwise rounding noise such as -0.0001 would read as nearly a full turn.
static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0;
    return a;
}

Vec3 Quat::to_euler() const {
    // Inverse of from_euler (R = Ry * Rx * Rz).
    float sinx = 2.0f * (w * x - y * z);
    Vec3 e;
    // Within about a quarter of a degree of straight up or down, Y and Z turn about the same line
    // and cannot be told apart. Z is set to 0 and Y takes the whole turn: x = 90, y = 50, z = 20
    // comes back as 90, 30, 0.
    if (std::fabs(sinx) >= 0.99999f) {
        e.x = std::copysign(90.0f, sinx);
        e.y = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        e.y = -e.y;
        e.z = 0;
    } else {
        e.x = std::asin(sinx) * kRadToDeg;
        e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrap360(e.x), wrap360(e.y), wrap360(e.z)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
    Quat p{0, v.x, v.y, v.z};
    Quat r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

RotatedAxes RotatedAxes::of(const Quat& q) {
    return {q.rotate({1, 0, 0}), q.rotate({0, 1, 0}), q.rotate({0, 0, 1})};
}

Affine Affine::compose(Vec3 t, Quat q, Vec3 s) {
    return compose(t, RotatedAxes::of(q), s);
}

Affine Affine::compose(Vec3 t, const RotatedAxes& axes, Vec3 s) {
    Affine a;
    // Scaling whole columns means scale acts before rotation, along the object's own axes. With a
    // 90 degree turn about Z and a scale of 2 on x, the point (1, 0, 0) lands at (0, 2, 0) plus t.
    const Vec3 cx = axes.x * s.x;
    const Vec3 cy = axes.y * s.y;
    const Vec3 cz = axes.z * s.z;
    a.m[0][0] = cx.x, a.m[0][1] = cy.x, a.m[0][2] = cz.x, a.m[0][3] = t.x;
    a.m[1][0] = cx.y, a.m[1][1] = cy.y, a.m[1][2] = cz.y, a.m[1][3] = t.y;
    a.m[2][0] = cx.z, a.m[2][1] = cy.z, a.m[2][2] = cz.z, a.m[2][3] = t.z;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            // The unstored bottom row counts as 0 0 0 1, so this matrix's translation enters the
            // last column only.
            float v = (j == 3) ? m[i][3] : 0.0f;
            for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
            r.m[i][j] = v;
        }
    }
    return r;
}

Vec3 Affine::apply(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Affine::apply_vector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::inverse() const {
    const float(&a)[3][4] = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    // Tiny scales end here too: 0.00005 on all three axes gives a determinant of about 1.25e-13.
    if (std::fabs(det) < 1e-12f) return r;  // a zero scale has no inverse; identity is harmless
    float inv = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // Undoes the translation through the inverted 3x3 part, so those nine entries must be filled
    // in first.
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
    return r;
}

}  // namespace crumb
