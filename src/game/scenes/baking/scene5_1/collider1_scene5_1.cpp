/*
 * Moves the oven scene's two trays into the oven and back to the table. A trigger starts tray_in()
 * or tray_out(), which cheers, takes the drag off the tray, waits 0.2 seconds and starts a tween;
 * the tween's end calls a collider1 method that readies the next step. The baked flags set here
 * tell scene5_1 which tray is in the oven, and ovenCount tells the first visit (0) from the second
 * (1).
 */
#include "game/scenes/baking/scene5_1/collider1_scene5_1.hpp"

#include "game/flow/game_manager.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace {

// A tray's move in its parent's space at an even pace, ending in a collider1 method.
TweenArgs tray_move(float x, float y, float speed, const char* done, GameObject& trigger) {
    // The end method is given by name and called on the trigger's object, not on the tray, so
    // renaming one means changing its string too.
    return TweenArgs::Hash("x", x, "y", y, "easetype", EaseType::linear, "speed", speed, "islocal",
                           true, "OnComplete", done, "OnCompleteTarget", &trigger);
}

// The first moment of every tray case: a cheer, the celebration, the tray let go.
void tray_taken(collider1& self, GameObject& tray) {
    SharedClass::play_sound(self.ctx(), "children voice hey (1)");
    completion::celebrate(self);
    // Done before the wait and the tween, so that the player cannot pull the tray against its own
    // move.
    SharedClass::DestroyDrag(self.ctx(), tray);
}

// Tray 1 rests higher in the oven on the second visit, where it is drawn smaller.
constexpr float kTray1InY[] = {-1.58f, -1.17f};
// Picked by ovenCount: on visit 0 the end of tray 1's move readies tray 2, on visit 1 it brings in
// "next".
constexpr const char* kTray1OutDone[] = {"baking11", "GoingNextAterFinalBaked"};

// Guards the two-entry arrays above: a count of 2 would read past their end. With any other count
// tray 1 gets no move, so its end method is not called either.
bool known_visit(int oven_count) {
    return oven_count == 0 || oven_count == 1;
}

}  // namespace

namespace collider1_scene5_1 {

Routine tray_in(collider1& self, GameObject& tray) {
    Context& c = self.ctx();
    GameManager& gm = GameManager::Instance();
    if (tray.name() == "back1") {
        tray_taken(self, tray);
        co_await wait(0.2);
        SharedClass::disable_Rnderer(c, "indicator1");
        SharedClass::play_particle(c, "Hit2");
        // Set as the tray goes in, before any baking; switch_on() reads it to choose which tray to
        // fade.
        gm.baked1 = true;
        if (known_visit(gm.ovenCount))
            c.tweens().move_to(
                tray, tray_move(2.01f, kTray1InY[gm.ovenCount], 4, "baking1", self.game_object()));
    } else if (tray.name() == "back2") {
        tray_taken(self, tray);
        co_await wait(0.2);
        gm.baked2 = true;
        SharedClass::disable_Rnderer(c, "indicator1");
        SharedClass::disable_Rnderer(c, "indicator5");
        SharedClass::play_particle(c, "Hit2");
        c.tweens().move_to(tray, tray_move(1.88f, -1.68f, 1, "baking1", self.game_object()));
    }
}

Routine tray_out(collider1& self, GameObject& tray) {
    Context& c = self.ctx();
    const GameManager& gm = GameManager::Instance();
    if (tray.name() == "back1") {
        // The slot, shut by switch_off(), opens again for tray 2, while the table spot stays dead
        // until the next switch_off().
        SharedClass::enable_boxcollider(c, "collider_baking");
        SharedClass::disable_boxcollider(c, "collider_baking2");
        SharedClass::play_sound(c, "children voice hey (1)");
        completion::celebrate(self);
        object_steps::set_collider(tray, false);
        SharedClass::DestroyDrag(c, tray);
        co_await wait(0.2);
        SharedClass::play_particle(c, "Hit2");
        SharedClass::disable_Rnderer(c, "indicator3");
        if (known_visit(gm.ovenCount))
            c.tweens().move_to(tray, tray_move(-3.32f, -2.12f, 4, kTray1OutDone[gm.ovenCount],
                                               self.game_object()));
    } else if (tray.name() == "back2") {
        // The slot is not enabled again here: off_Oven() has destroyed it after the last tray.
        SharedClass::disable_boxcollider(c, "collider_baking2");
        tray_taken(self, tray);
        co_await wait(0.2);
        SharedClass::play_particle(c, "Hit2");
        c.tweens().move_to(tray, tray_move(-1.5f, -2.11f, 4, "baking22", self.game_object()));
    }
}

std::span<const trigger::Case<collider1>> cases() {
    using trigger::By;
    static constexpr trigger::Case<collider1> table[] = {
        {"collider_baking", By::Anything, "", &tray_in},
        {"collider_baking2", By::Anything, "", &tray_out},
    };
    // The span only points at the table, which must be static to outlive this call.
    return table;
}

}  // namespace collider1_scene5_1

// Both trays' way in ends here. The open door takes a press only now, so it cannot be shut on a
// moving tray.
void collider1::baking1() {
    SharedClass::enable_boxcollider(ctx(), "door_open");
    SharedClass::enable_Rnderer(ctx(), "indicator4");
}

void collider1::baking11() {
    SharedClass::enable_boxcollider(ctx(), "back2");
    SharedClass::enable_Rnderer(ctx(), "indicator5");
}

void collider1::baking22() {
    SharedClass::disable_Rnderer(ctx(), "indicator5");
    completion::celebrate(*this);
    // On the first visit only: pressing "Next_pots" leads to ReplayScene(), which raises ovenCount
    // to 1 and loads the scene again.
    if (GameManager::Instance().ovenCount == 0)
        tween_steps::move_to(ctx(), "Next_pots",
                             TweenArgs::Hash("x", -3.37, "easetype", EaseType::easeInOutBounce));
}

void collider1::GoingNextAterFinalBaked() {
    completion::celebrate(*this);
    tween_steps::move_to(ctx(), "next",
                         TweenArgs::Hash("x", 2.51, "easetype", EaseType::easeInOutBounce));
}
