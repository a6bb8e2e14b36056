/*
 * Starts a coroutine for each thing that enters, which goes on only when a pen has reached the
 * object named "collider_55".
 */
#include "game/scenes/baking/treats_table/collider_55.hpp"

#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

void collider_55::on_trigger_enter(Collider& other) {
    start_routine(OnTriggerEnter2D(other.game_object()), "OnTriggerEnter2D");
}

Routine collider_55::OnTriggerEnter2D(GameObject& pen) {
    co_await wait(0.1);
    if (game_object().name() != "collider_55" || pen.tag() != "pens") co_return;
    SharedClass::play_sound(ctx(), "dragging");
    // Dragging ends first, then the collider goes, and only then does the animation take over the
    // pen.
    SharedClass::DestroyDrag(ctx(), pen);
    co_await wait(0.1);
    object_steps::set_collider(pen, false);
    co_await wait(0.1);
    object_steps::set_animator(pen, true);
}
