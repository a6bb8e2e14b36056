#pragma once
// Scene3's cases of the trigger collider1: the counting trigger, and the bowl
// "collider_Add_Ingredients" given each batter ingredient in turn.

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

class collider1;

namespace collider1_scene3 {

crumb::Routine counting(collider1& self, crumb::GameObject& item);
crumb::Routine milk(collider1& self, crumb::GameObject& item);
crumb::Routine flour_bag(collider1& self, crumb::GameObject& item);
crumb::Routine butter1(collider1& self, crumb::GameObject& item);
crumb::Routine butter2(collider1& self, crumb::GameObject& item);
crumb::Routine sugar_pot(collider1& self, crumb::GameObject& item);
crumb::Routine salt_pot(collider1& self, crumb::GameObject& item);
crumb::Routine baking_powder(collider1& self, crumb::GameObject& item);
crumb::Routine ginger_bag(collider1& self, crumb::GameObject& item);
crumb::Routine vanilla(collider1& self, crumb::GameObject& item);
crumb::Routine egg(collider1& self, crumb::GameObject& item);

// This scene's rows of collider1's case table, in their order.
std::span<const trigger::Case<collider1>> cases();

}  // namespace collider1_scene3
