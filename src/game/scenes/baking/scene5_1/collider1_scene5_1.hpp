#pragma once
// The oven scene's cases of collider1: "collider_baking", the slot inside the
// oven, takes a tray in; "collider_baking2", the spot on the table, takes a baked
// tray out. The tray moves end in collider1's baking1, baking11, baking22 and
// GoingNextAterFinalBaked (defined here too), which wake the next step.

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

class collider1;

namespace collider1_scene5_1 {

crumb::Routine tray_in(collider1& self, crumb::GameObject& tray);
crumb::Routine tray_out(collider1& self, crumb::GameObject& tray);

// This scene's rows of collider1's case table, in their order.
std::span<const trigger::Case<collider1>> cases();

}  // namespace collider1_scene5_1
