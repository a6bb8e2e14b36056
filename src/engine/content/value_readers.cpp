/*
 * Adds range checks on top of the basic number and vector readers. The basic reader runs first, so
 * the limits are tested on a value already read, and a refusal quotes the value that was given.
 */
#include "engine/content/value_readers.hpp"

namespace crumb::content {

float read_at_least(const Value& v, const Where& w, float min) {
    float f = read_number(v, w);
    if (f < min) fail(w, "must be at least " + number_text(min) + ", got " + describe(v));
    return f;
}

float read_between(const Value& v, const Where& w, float lo, float hi) {
    float f = read_number(v, w);
    // Both ends are allowed: with 0 to 1, 1 passes and 1.5 is refused.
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

Vec2 read_size(const Value& v, const Where& w) {
    Vec2 s = read_vec2(v, w);
    if (s.x < 0 || s.y < 0) fail(w, "a size cannot be negative, got " + describe(v));
    return s;
}

Vec3 read_rotation(const Value& v, const Where& w) {
    // A bare 90 becomes {0, 0, 90}.
    if (v.is_number()) return {0, 0, static_cast<float>(v.number())};
    if (!v.is_array()) wrong_type(v, w, "degrees about z, or [x, y, z]");
    return read_vec3(v, w, 0);
}

}  // namespace crumb::content
