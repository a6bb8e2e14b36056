#pragma once
// Typed reads with ranges and the shapes content uses beyond plain JSON values
// (sizes, rotations, named choices); each refusal names the place.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/json_reader.hpp"

namespace crumb::content {

// The stated ranges of the content's numbers (beyond the bound every number keeps).
struct Ranges {
    static constexpr float kPosition = 10000;  // either way, world or canvas units
    static constexpr float kSize = 10000;
    static constexpr float kScale = 1000;      // either way
    static constexpr float kRotation = 36000;  // degrees either way: a hundred turns
    static constexpr float kDuration = 86400;  // seconds: a day
    // A camera's half-height in world units and its width to height: a view smaller
    // than a sixty-fourth of a unit, or shaped beyond any screen, zooms a picture past
    // what any renderer can draw.
    static constexpr float kMinCameraSize = 1.0f / 64;
    static constexpr float kMinAspect = 1.0f / 8;
    static constexpr float kMaxAspect = 8;
};

float read_at_least(const Value& v, const Where& w, float min);
float read_between(const Value& v, const Where& w, float lo, float hi);
float read_above_zero(const Value& v, const Where& w);
// [w, h], neither negative.
Vec2 read_size(const Value& v, const Where& w);
// A number turns about z (the usual case in 2D), or [x, y, z] degrees.
Vec3 read_rotation(const Value& v, const Where& w);
// [x, y] or [x, y, z]; a missing z is 0.
Vec3 read_position(const Value& v, const Where& w);
// [x, y] or [x, y, z]; a missing z is 1.
Vec3 read_scale(const Value& v, const Where& w);
// Seconds from 0 to a day.
float read_duration(const Value& v, const Where& w);

template <class E>
E read_choice(const Value& v, const Where& w,
              std::initializer_list<std::pair<std::string_view, E>> choices) {
    std::string list;
    for (auto& [name, value] : choices) {
        if (v.is_string() && v.str() == name) return value;
        if (!list.empty()) list += ", ";
        list.append("\"").append(name).append("\"");
    }
    wrong_type(v, w, "one of " + list);
}

}  // namespace crumb::content
