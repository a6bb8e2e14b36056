#pragma once
// What a trigger does first with an item dropped onto it: the item stops following
// the finger, stops taking contacts and presses, and (usually) disappears, its
// place taken by whatever the trigger shows next. The variants differ only in the
// few points a Dropped row names:
//
//     constexpr Dropped kBottle{};                         // drag, animator, collider; hide
//     constexpr Dropped kBag{.settle = 0.1, .animator = false};
//     for (auto& step : SubSteps(take_dropped(self, item, kBag))) co_await step;

#include "platform/game_object.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

namespace dropped_item {

struct Dropped {
    // The item keeps its drag (a spoon dragged twice): the trigger's own object,
    // which has none, loses its drag instead.
    bool keeps_drag = false;
    // Seconds between removing the drag and switching the collider off.
    double settle = 0;
    // The animator is switched off together with the collider.
    bool animator = true;
    // The sprite is hidden a moment (kHideAfter) after the collider is off.
    bool hide = true;
};

inline constexpr double kHideAfter = 0.1;

crumb::Routine take_dropped(crumb::Script& trigger, crumb::GameObject& item, Dropped how);

}  // namespace dropped_item
