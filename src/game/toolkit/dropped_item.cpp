/*
 * Takes a dropped item out of play as a routine, spread over the waits its Dropped row asks for.
 */
#include "game/toolkit/dropped_item.hpp"

#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace dropped_item {

Routine take_dropped(Script& trigger, GameObject& item, Dropped how) {
    // DestroyDrag ignores an object without a Drag, so passing the trigger leaves the item's own
    // in place.
    SharedClass::DestroyDrag(trigger.ctx(), how.keeps_drag ? trigger.game_object() : item);
    if (how.settle > 0) co_await wait(how.settle);
    if (how.animator) object_steps::set_animator(item, false);
    object_steps::set_collider(item, false);
    if (!how.hide) co_return;
    co_await wait(kHideAfter);
    object_steps::set_sprite(item, false);
}

}  // namespace dropped_item
