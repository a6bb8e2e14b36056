#pragma once
// The pot take-out scene's cases of collider2: "collider_takingOut" lifts the
// cake out of its pot on the tool, "collider_placing" sets it down and brings
// "Next_pots", "collider_takingOut2" turns the second pot over.

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

class collider2;

namespace collider2_scene5_2 {

crumb::Routine take_out(collider2& self, crumb::GameObject& tool);
crumb::Routine place(collider2& self, crumb::GameObject& tool);
crumb::Routine turn_over(collider2& self, crumb::GameObject& pot);

// This scene's rows of collider2's case table, in their order.
std::span<const trigger::Case<collider2>> cases();

}  // namespace collider2_scene5_2
