#pragma once
// Typed reads with ranges and the shapes content uses beyond plain JSON values
// (sizes, rotations, named choices); each refusal names the place.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/json_reader.hpp"

namespace crumb::content {

float read_at_least(const Value& v, const Where& w, float min);
float read_between(const Value& v, const Where& w, float lo, float hi);
float read_above_zero(const Value& v, const Where& w);
// [w, h], neither negative.
Vec2 read_size(const Value& v, const Where& w);
// A number turns about z (the usual case in 2D), or [x, y, z] degrees.
Vec3 read_rotation(const Value& v, const Where& w);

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
