#pragma once
// Scene4's cases of the trigger collider1: the juice poured from "juice-bowl", the
// mixer "mixtureMachine" lowered into the bowl, and the chocolate piece "choc1".
// The fades of the mixing pictures and mixingComplete are collider1's own
// methods, defined in collider1_scene4.cpp.

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

class collider1;

namespace collider1_scene4 {

crumb::Routine juice_bowl(collider1& self, crumb::GameObject& item);
crumb::Routine mixer(collider1& self, crumb::GameObject& item);
crumb::Routine chocolate(collider1& self, crumb::GameObject& item);

// The first of the selected fruit's pictures in the trigger's mixing_layers.
int first_mixing_layer(const collider1& self);

// This scene's rows of collider1's case table, in their order.
std::span<const trigger::Case<collider1>> cases();

}  // namespace collider1_scene4
