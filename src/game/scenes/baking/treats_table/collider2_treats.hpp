#pragma once
// collider2's cases of the bonus treats table ("Scene_treats"): the cream cone
// "cone" fills the cream spots it passes over and leaves after the sixtieth; the
// cake-setting spot "collider_cake_setting" swallows each fruit dropped on it.
// "collider_dough_plane" given "Tool1" is a case with nothing to do.

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

class collider2;

namespace collider2_treats {

constexpr int kCreamSpots = 60;

crumb::Routine cake_setting(collider2& self, crumb::GameObject& fruit);
crumb::Routine cream_spot(collider2& self, crumb::GameObject& spot);
crumb::Routine nothing(collider2& self, crumb::GameObject& item);

// This scene's rows of collider2's case table, in their order.
std::span<const trigger::Case<collider2>> cases();

}  // namespace collider2_treats
