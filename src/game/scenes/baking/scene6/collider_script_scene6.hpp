#pragma once
// Scene6's cases of the trigger ColliderScript: the oven's entry "collidebake"
// takes the grill in and closes the door, its exit "collidebake1" lets the baked
// grill out onto the belt and brings the next one (or, after the sixth, "next").

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

class ColliderScript;

namespace collider_script_scene6 {

crumb::Routine oven_entry(ColliderScript& self, crumb::GameObject& grill);
crumb::Routine oven_exit(ColliderScript& self, crumb::GameObject& grill);

// This scene's rows of ColliderScript's case table, in their order.
std::span<const trigger::Case<ColliderScript>> cases();

}  // namespace collider_script_scene6
