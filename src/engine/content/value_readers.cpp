/*
 * Checks numbers and vectors from the content against their ranges. Each reader first gets the
 * plain value from read_number, read_vec2 or read_vec3, then returns it unchanged or fails with
 * the place and the offending value.
 */
#include "engine/content/value_readers.hpp"

#include <algorithm>
#include <cmath>

namespace crumb::content {

float read_at_least(const Value& v, const Where& w, float min) {
    float f = read_number(v, w);
    if (f < min) fail(w, "must be at least " + number_text(min) + ", got " + describe(v));
    return f;
}

float read_between(const Value& v, const Where& w, float lo, float hi) {
    float f = read_number(v, w);
    if (f < lo || f > hi)
        fail(w,
             "must be from " + number_text(lo) + " to " + number_text(hi) + ", got " + describe(v));
    return f;
}

float read_above_zero(const Value& v, const Where& w) {
    float f = read_number(v, w);
    if (f <= 0) fail(w, "must be more than 0, got " + describe(v));
    return f;
}

namespace {
// Tests each axis alone and reports the first one outside: [0, 10001] as a position names 10001.
// The negated test refuses a NaN too.
Vec3 within(Vec3 p, const Where& w, float limit, std::string_view what) {
    for (float c : {p.x, p.y, p.z})
        if (!(std::abs(c) <= limit))
            fail(w, std::string(what) + " go from -" + number_text(limit) + " to " +
                        number_text(limit) + ", got " + number_text(c));
    return p;
}
}  // namespace

// Zero passes, so a caller that needs more, like add_canvas, checks again. [20000, 5] is reported
// as 20000, the larger side.
Vec2 read_size(const Value& v, const Where& w) {
    Vec2 s = read_vec2(v, w);
    if (s.x < 0 || s.y < 0) fail(w, "a size cannot be negative, got " + describe(v));
    if (s.x > Ranges::kSize || s.y > Ranges::kSize)
        fail(w, "sizes go up to " + number_text(Ranges::kSize) + ", got " +
                    number_text(std::max(s.x, s.y)));
    return s;
}

// 90 becomes (0, 0, 90). Other types are refused here so that the message names both accepted
// forms.
Vec3 read_rotation(const Value& v, const Where& w) {
    if (v.is_number()) return within({0, 0, read_number(v, w)}, w, Ranges::kRotation, "rotations");
    if (!v.is_array()) wrong_type(v, w, "degrees about z, or [x, y, z]");
    return within(read_vec3(v, w, 0), w, Ranges::kRotation, "rotations");
}

Vec3 read_position(const Value& v, const Where& w) {
    return within(read_vec3(v, w, 0), w, Ranges::kPosition, "positions");
}

// [2, 2] becomes (2, 2, 1), leaving depth unscaled. Negative factors pass.
Vec3 read_scale(const Value& v, const Where& w) {
    return within(read_vec3(v, w, 1), w, Ranges::kScale, "scales");
}

float read_duration(const Value& v, const Where& w) {
    return read_between(v, w, 0, Ranges::kDuration);
}

}  // namespace crumb::content
