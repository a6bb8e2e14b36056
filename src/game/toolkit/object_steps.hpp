#pragma once
// Switches on one object's own components, for the objects a script is handed (a
// dropped item) rather than finds by name. A missing component is a content error,
// reported once a scene and skipped.

#include <string_view>

#include "platform/context.hpp"
#include "platform/game_object.hpp"

namespace object_steps {

void set_collider(crumb::GameObject& obj, bool on);
void set_animator(crumb::GameObject& obj, bool on);
void set_sprite(crumb::GameObject& obj, bool on);

// A button works again (its collider takes presses, its animator draws the eye):
// every cooking step wakes the button of the next one.
void wake_button(crumb::Context& ctx, std::string_view name);

// Switches the button component of the named object (a tappable sprite's, else a
// UI button's) on or off: a switched-off button ignores taps.
void set_button(crumb::Context& ctx, std::string_view name, bool on);

}  // namespace object_steps
