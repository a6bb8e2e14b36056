#pragma once
// Scene3.1's case of the trigger collider1: a fruit piece dropped into the juice
// machine's intake "collider_Add_Ingredients".

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

class collider1;

namespace collider1_scene3_1 {

crumb::Routine fruit_piece(collider1& self, crumb::GameObject& item);

// This scene's rows of collider1's case table, in their order.
std::span<const trigger::Case<collider1>> cases();

}  // namespace collider1_scene3_1
