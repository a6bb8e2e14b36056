/*
 * Three timed routines answer drops in the take-out scene, each bound in the case table to a
 * receiving collider and the name of the object landing on it. Each celebrates, turns off its own
 * collider and ends the drag before moving or swapping anything, so one drop is not answered
 * twice. take_out hands over to place by making the tool draggable again and turning on
 * "collider_placing"; turn_over leaves "pot_turned_down" ready for the press that scene5_2
 * handles.
 */
#include "game/scenes/baking/scene5_2/collider2_scene5_2.hpp"

#include "game/scenes/triggers/collider2.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace {

// Given a speed and not a time, a move lasts as long as its distance asks: the lift in take_out,
// from (0.15, -1.1) to (0.35, -0.79), covers about 0.37 units and so takes about 0.37 seconds at
// speed 1.
TweenArgs tool_move(float x, float y, float speed) {
    return TweenArgs::Hash("x", x, "y", y, "easetype", EaseType::linear, "islocal", true, "speed",
                           speed);
}

}  // namespace

namespace collider2_scene5_2 {

Routine take_out(collider2& self, GameObject& tool) {
    Context& c = self.ctx();
    completion::celebrate(self);
    SharedClass::disable_boxcollider(c, "collider_takingOut");
    SharedClass::DestroyDrag(c, tool);
    co_await wait(0.1);
    object_steps::set_collider(tool, true);
    co_await wait(0.1);
    c.tweens().move_to(tool, tool_move(0.15f, -1.1f, 20));
    SharedClass::change_Layer(c, "tool", 10);
    // The tool has to be in place before the cake is attached; attached sooner, the cake would be
    // dragged along by the rest of the approach.
    co_await wait(1);
    // The cake now hangs on the tool and rises with it, slowly.
    SharedClass::change_Parent(c, "inside1", "tool");
    SharedClass::change_Layer(c, "tool", 10);
    self.invoke("particlePlay", 1);
    c.tweens().move_to(tool, tool_move(0.35f, -0.79f, 1));
    co_await wait(0.1);
    SharedClass::change_Layer(c, "pot_1", 8);
    SharedClass::change_Layer(c, "front1", 9);
    SharedClass::AddDrag(c, "tool");
    object_steps::set_collider(tool, true);
    // Turned on last, so the tool can be set down only once the cake hangs on it.
    SharedClass::enable_boxcollider(c, "collider_placing");
}

Routine place(collider2& self, GameObject& tool) {
    Context& c = self.ctx();
    SharedClass::disable_Rnderer(c, "indicator2");
    completion::celebrate(self);
    SharedClass::disable_boxcollider(c, "collider_placing");
    SharedClass::DestroyDrag(c, tool);
    co_await wait(0.1);
    object_steps::set_collider(tool, true);
    co_await wait(0.1);
    c.tweens().move_to(tool, tool_move(3.14f, -1.3f, 20));
    co_await wait(1);
    tween_steps::move_to(
        c, "Next_pots",
        TweenArgs::Hash("x", -3.61, "easetype", EaseType::easeInOutBounce, "islocal", true));
}

Routine turn_over(collider2& self, GameObject& pot) {
    Context& c = self.ctx();
    completion::celebrate(self);
    SharedClass::disable_boxcollider(c, "collider_takingOut2");
    SharedClass::DestroyDrag(c, pot);
    SharedClass::disable_Rnderer(c, "indicator2");
    SharedClass::enable_Rnderer(c, "indicator1");
    co_await wait(0.1);
    // The turned pot is a separate object, shown in the same step with no wait between, so no
    // frame is left without a pot. The reference must not be used after this line.
    c.destroy(pot);
    SharedClass::enable_boxcollider(c, "pot_turned_down");
    SharedClass::enable_Rnderer(c, "pot_turned_down");
    SharedClass::enable_Rnderer(c, "Layer_Out");
    co_await wait(0.1);
}

std::span<const trigger::Case<collider2>> cases() {
    using trigger::By;
    // Static, because the returned span only points at the table.
    static constexpr trigger::Case<collider2> table[] = {
        {"collider_takingOut", By::Name, "tool", &take_out},
        {"collider_takingOut2", By::Name, "pot_2", &turn_over},
        {"collider_placing", By::Name, "tool", &place},
    };
    return table;
}

}  // namespace collider2_scene5_2
