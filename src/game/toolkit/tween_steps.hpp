#pragma once
// Tween requests on named objects, for the moves that no SharedClass preset
// covers. A name that finds no object is reported and the request skipped.

#include <string_view>

#include "platform/context.hpp"
#include "platform/game_object.hpp"
#include "platform/tween.hpp"

namespace tween_steps {

void move_to(crumb::Context& ctx, std::string_view name, const crumb::TweenArgs& args);
// For an object found earlier, whose lookup has already reported it if it was
// missing: null is skipped quietly.
void move_to(crumb::Context& ctx, crumb::GameObject* obj, const crumb::TweenArgs& args);
void scale_to(crumb::Context& ctx, std::string_view name, const crumb::TweenArgs& args);

// A layer (or a load) growing or shrinking evenly to `to` on both axes.
crumb::TweenArgs grow(float to, float speed);

// A slide on x with the bounce that panels and buttons come and go with.
crumb::TweenArgs bounce_x(float x);
crumb::TweenArgs bounce_x(float x, float speed);

}  // namespace tween_steps
