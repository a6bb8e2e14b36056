#pragma once
// Switches on one object's own components, for the objects a script is handed (a
// dropped item) rather than finds by name. A missing component is a content error,
// reported once a scene and skipped.

#include <string_view>

#include "platform/context.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"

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

// The named object shows `picture` (a choice, the chosen fruit's look); a missing
// object or renderer is reported under `operation`.
void set_picture(crumb::Context& ctx, std::string_view name, const crumb::Sprite* picture,
                 std::string_view operation = "sprite");

// The pressed button goes quiet until a later step wakes it: its collider takes no
// presses and its animator stops drawing the eye. A part the button lacks is
// skipped without a report.
void quiet_button(crumb::GameObject& button);

}  // namespace object_steps
