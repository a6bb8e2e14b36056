/*
 * Opens the mixing scene, brings the mixer in when "button11" is pressed, and adds sounds and
 * motion to the scene's drags. start() clears GameManager.mixing1 and slides "juice-bowl" in; the
 * trigger routines of collider1_scene4 then do the pouring and mixing, and wake button11 in
 * between. The drag extras belong to no copy of the script: they find their objects by name
 * through the Context.
 */
#include "game/scenes/batter/scene4/scene4.hpp"

#include "game/flow/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

void scene4::describe(ScriptTable<scene4>& t) {
    t.field("array_fruits", &scene4::array_fruits);
    t.field("bowl_final_layers", &scene4::bowl_final_layers);
    t.field("final_layer", &scene4::final_layer);
    // start() starts this routine by name, so the string has to match the one used there.
    t.routine("particleComplete", &scene4::particleComplete);
    describe_completion(t);
}

// The mixer is dragged only after the chocolate piece, whose path has no end; the
// steps are the ones its drag has always had, kept with the scene that owns it.
std::span<const drag_extras::Extra> scene4::drag_extras() {
    using drag_extras::Test;
    using drag_extras::When;
    static constexpr drag_extras::Extra kExtras[] = {
        {When::Press, Test::Name, "mixtureMachine",
         [](Context& c) {
             SharedClass::disable_animator(c, "mixer");
             SharedClass::play_sound(c, "Mixture machine_sound");
             // machine_front is drawn out to full height while the mixer is held; the release
             // below scales it back to 0 at speed 100, which is almost at once.
             if (GameObject* front = SharedClass::find(c, "resume", "machine_front")) {
                 c.tweens().resume(*front);
                 c.tweens().scale_to(
                     *front, TweenArgs::Hash("y", 1, "easetype", EaseType::linear, "speed", 0.9));
                 c.tweens().shake_rotation(
                     *front, TweenArgs::Hash("y", -181, "easetype", EaseType::linear, "looptype",
                                             LoopType::pingPong, "speed", 100));
             }
         }},
        {When::Press, Test::Name, "choc1",
         [](Context& c) { SharedClass::disable_Rnderer(c, "indicator3"); }},
        {When::Press, Test::Name, "bowl",
         [](Context& c) {
             SharedClass::play_sound(c, "click5");
             SharedClass::play_sound(c, "dragging");
         }},
        {When::Release, Test::Name, "mixtureMachine",
         [](Context& c) {
             SharedClass::stop_sound(c, "Mixture machine_sound");
             tween_steps::scale_to(
                 c, "machine_front",
                 TweenArgs::Hash("y", 0, "easetype", EaseType::linear, "speed", 100));
         }},
    };
    // The table is static, so the span outlives this call.
    return kExtras;
}

void scene4::start() {
    Context& c = ctx();
    start_routine("particleComplete");
    c.main_camera().aspect = 1.5f;
    // mixer() runs the fades only at 0, so a 2 left by chocolate() on an earlier visit would keep
    // the batter from being mixed.
    GameManager::Instance().mixing1 = 0;
    tween_steps::move_to(
        c, "juice-bowl",
        TweenArgs::Hash("x", 2.74, "easetype", EaseType::linear, "islocal", true, "time", 2));
}

void scene4::on_pointer_down() {
    // Other objects that carry this script ignore the press. juice_bowl() wakes the button once
    // the juice is in.
    if (game_object().name() != "button11") return;
    Context& c = ctx();
    c.log().info("in button");
    SharedClass::play_sound(c, "click");
    // One press is enough: another would start the mixer's move and sound again.
    object_steps::quiet_button(game_object());
    if (GameObject* mixer = SharedClass::find(c, "move_to", "mixtureMachine"))
        c.tweens().move_to(*mixer, TweenArgs::Hash("y", 0.41, "easetype", EaseType::linear, "speed",
                                                   1, "islocal", true));
    SharedClass::play_sound(c, "Mixture machine_sound");
    invoke("particlePlay", 1);
}

Routine scene4::particleComplete() {
    return completion::two_stage(*this, {});
}

// 0 is neither of the numbers Scene3_1::start() looks for, so that script dresses no pictures
// until a scene stores its number again.
void scene4::before_leaving() {
    GameManager::Instance().SceneCount = 0;
}
