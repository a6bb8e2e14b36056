/*
 * Takes each grill through the oven in two drops: oven_entry shrinks it into the oven and turns on
 * "btn", and oven_exit brings it out, sends it down the belt and readies the next one.
 * GameManager.beltctr ties the two together: it picks the row of piece names to re-layer and, once
 * raised, decides between another grill and the "next" button. Each routine turns off the collider
 * it was called from, and oven_exit turns both on again while grills remain.
 */
#include "game/scenes/baking/scene6/collider_script_scene6.hpp"

#include "game/flow/game_manager.hpp"
#include "game/scenes/baking/scene6/scene66.hpp"
#include "game/scenes/triggers/collider_script.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace collider_script_scene6 {

namespace {

// Moves and scalings of the grill, in its parent's space, all at an even pace.
TweenArgs slide(float x, float y, float time) {
    return TweenArgs::Hash("x", x, "Y", y, "time", time, "islocal", true, "easetype",
                           EaseType::linear);
}

// Leaves y out, so the object keeps its height.
TweenArgs slide_x(float x, float time) {
    return TweenArgs::Hash("x", x, "time", time, "islocal", true, "easetype", EaseType::linear);
}

TweenArgs resize(float to, float time) {
    return TweenArgs::Hash("x", to, "y", to, "time", time, "easetype", EaseType::linear);
}

// The pieces of the grill on its way, while this scene's piece steps are on.
const Scene66::Grill* current_pieces() {
    // Null whenever fruit_count is not 1; the callers then re-layer the grill alone.
    const GameManager& gm = GameManager::Instance();
    return gm.fruit_count == 1 ? Scene66::grill_row(gm.beltctr) : nullptr;
}

void set_order(Context& c, std::string_view name, int order) {
    SharedClass::change_Layer(c, name, order);
}

// For the grill, which arrives as an object and not by name. A missing renderer is reported and
// the routine carries on.
void set_order(GameObject& obj, int order) {
    if (auto* r = obj.get<SpriteRenderer>())
        r->sorting_order = order;
    else
        obj.ctx().content_error("change_Layer", obj.name(), "object has no sprite renderer");
}

}  // namespace

Routine oven_entry(ColliderScript& self, GameObject& grill) {
    Context& c = self.ctx();
    c.log().info("OnTriggerEnter1");
    SharedClass::DestroyDrag(c, grill);
    co_await wait(0.1);
    SharedClass::play_particle(c, "CompleteParticle");
    c.tweens().move_to(grill, slide(-2.35f, -2.52f, 0.4f));
    object_steps::set_collider(grill, false);
    // This case accepts anything that touches the collider, so left on it could fire again for the
    // same grill.
    object_steps::set_collider(self.game_object(), false);
    // Replaces the pulse: the grill shrinks to fit inside.
    c.tweens().scale_to(grill, resize(0.6f, 0.4f));
    // Half of the 0.4 second move: the layers change while the grill is still on its way in. The
    // pieces at 9 stay just above the grill at 8.
    co_await wait(0.2);
    if (const Scene66::Grill* row = current_pieces()) {
        set_order(c, row->raw, 9);
        set_order(c, row->baked, 9);
    }
    set_order(grill, 8);
    SharedClass::enable_Rnderer(c, "sidedoor");
    // Comes on only after the grill has been layered into the oven, so the button cannot be used
    // before that.
    object_steps::set_button(c, "btn", true);
    SharedClass::enable_Rnderer(c, "hand");
}

Routine oven_exit(ColliderScript& self, GameObject& grill) {
    Context& c = self.ctx();
    SharedClass::DestroyDrag(c, grill);
    co_await wait(0.1);
    SharedClass::play_particle(c, "CompleteParticle");
    c.log().info("OnTriggerEnter1");
    c.tweens().move_to(grill, slide(2.59f, -1.93f, 1));
    object_steps::set_collider(grill, false);
    object_steps::set_collider(self.game_object(), false);
    c.tweens().scale_to(grill, resize(0.9f, 1));
    // Nearly the whole one-second move passes before the layers drop to 5 and 4, again with the
    // cake one above its grill.
    co_await wait(0.9);
    if (const Scene66::Grill* row = current_pieces()) set_order(c, row->baked, 5);
    set_order(grill, 4);
    co_await wait(0.5);
    SharedClass::enable_Rnderer(c, "sidedoor1");
    co_await wait(1);
    c.tweens().move_to(grill, slide_x(6.93f, 1));  // the belt carries it off
    // Outlasts the one-second slide, so the grill has finished moving before the background
    // shifts.
    co_await wait(1.5);
    tween_steps::move_to(c, "bg", slide_x(4.38f, 1));  // the oven's entry side again
    co_await wait(1);
    GameManager& gm = GameManager::Instance();
    // Raised only after the last use of current_pieces; any sooner, the next grill's pieces would
    // be re-layered in place of this one's.
    ++gm.beltctr;
    // If kGrills were 3, a raised count of 2 or 3 would start another grill and 4 would bring
    // "next". Higher counts do nothing.
    if (gm.beltctr <= Scene66::kGrills) {
        if (GameObject* scene = SharedClass::find(c, "onbelt", "Scene6")) {
            if (auto* belt = scene->get<Scene66>())
                belt->start_routine("onbelt");
            else
                c.content_error("onbelt", "Scene6", "object has no Scene66 script");
        }
        // Both were turned off by this grill's two drops; without this the next one could neither
        // enter nor leave.
        SharedClass::enable_boxcollider(c, "collidebake");
        SharedClass::enable_boxcollider(c, "collidebake1");
        SharedClass::disable_Rnderer(c, "sidedoor");
    } else if (gm.beltctr == Scene66::kGrills + 1) {
        SharedClass::play_particle(c, "CompleteParticle");
        tween_steps::move_to(c, "next", slide_x(397, 1));
    }
}

std::span<const trigger::Case<ColliderScript>> cases() {
    using trigger::By;
    // By::Anything goes with an empty name: whatever lands on either collider is handled as the
    // grill.
    static constexpr trigger::Case<ColliderScript> table[] = {
        {"collidebake", By::Anything, "", &oven_entry},
        {"collidebake1", By::Anything, "", &oven_exit},
    };
    return table;
}

}  // namespace collider_script_scene6
