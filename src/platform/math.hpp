#pragma once
// Small value types shared by the engine and the game: vectors, colours and the
// rotation maths behind transforms (angles in degrees, applied Z, then X, then Y).

#include <cmath>

namespace crumb {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
};

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat from_euler(Vec3 degrees);
    Vec3 to_euler() const;  // each angle in [0, 360)
    Quat operator*(const Quat& o) const;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Vec3 rotate(Vec3 v) const;
};

// A rotation's images of the three unit axes: the columns of its matrix.
struct RotatedAxes {
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    static RotatedAxes of(const Quat& q);
};

// Affine transform as a 3x4 matrix (rows), enough for translate, rotate and scale.
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine compose(Vec3 translation, Quat rotation, Vec3 scale);
    // The same matrix from the rotation's axes, when they are known already.
    static Affine compose(Vec3 translation, const RotatedAxes& axes, Vec3 scale);
    Affine operator*(const Affine& o) const;
    Vec3 apply(Vec3 p) const;
    Vec3 apply_vector(Vec3 v) const;
    Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Affine inverse() const;
};

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace crumb
