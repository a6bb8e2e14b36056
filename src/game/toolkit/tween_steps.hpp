#pragma once
// Tween requests on named objects, for the moves that no SharedClass preset
// covers. A name that finds no object is reported and the request skipped.

#include <string_view>

#include "platform/context.hpp"
#include "platform/tween.hpp"

namespace tween_steps {

void move_to(crumb::Context& ctx, std::string_view name, const crumb::TweenArgs& args);
void scale_to(crumb::Context& ctx, std::string_view name, const crumb::TweenArgs& args);

// A layer (or a load) growing or shrinking evenly to `to` on both axes.
crumb::TweenArgs grow(float to, float speed);

}  // namespace tween_steps
