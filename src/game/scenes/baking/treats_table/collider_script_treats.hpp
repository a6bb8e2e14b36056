#pragma once
// ColliderScript's cases of the bonus treats table ("Scene_treats"): scissors
// cut the wrappers off three packages ("collide", "collide1", "collide2"), eggs
// crack over the basket ("eggcollider"), the dough base settles under the roller
// ("collidedough"), six wall parts fit their six slots, and candles light up
// (triggers tagged "candle").

#include <span>
#include <string_view>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

class ColliderScript;

namespace collider_script_treats {

// A slot and the one wall part it takes.
struct Slot {
    std::string_view slot;
    std::string_view part;
};
std::span<const Slot> wall_slots();
constexpr int kWallParts = 6;
constexpr int kEggs = 3;

crumb::Routine unwrap_floor(ColliderScript& self, crumb::GameObject& item);
crumb::Routine unwrap_sugar(ColliderScript& self, crumb::GameObject& item);
crumb::Routine unwrap_ginger(ColliderScript& self, crumb::GameObject& item);
crumb::Routine egg(ColliderScript& self, crumb::GameObject& egg);
crumb::Routine dough_base(ColliderScript& self, crumb::GameObject& base);
crumb::Routine wall_part(ColliderScript& self, crumb::GameObject& part);
crumb::Routine candle(ColliderScript& self, crumb::GameObject& item);

// This scene's rows of ColliderScript's case table, in their order.
std::span<const trigger::Case<ColliderScript>> cases();

}  // namespace collider_script_treats
