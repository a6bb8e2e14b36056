/*
 * Plays the scene's three stages by the count in GameManager.takeOut_baked, which has to outlast
 * the scene being loaded again. The first two stages share one path: start_steps slides pot and
 * tool in, a press on "Next_pots" sends them off, and the end of the tool's move raises the count.
 * The third stage runs on in the same loaded scene, passing from ReplayScene to f2, then through
 * collider2's turn-over case to lift_pot and Next_button. Most of these steps are chained by the
 * OnComplete name of a move, so the moves set the pace.
 */
#include "game/scenes/baking/scene5_2/scene5_2.hpp"

#include "game/ads/banner_request.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;

namespace {

TweenArgs slide_x(float x, EaseType ease, float speed) {
    return TweenArgs::Hash("x", x, "easetype", ease, "speed", speed, "islocal", true);
}

}  // namespace

// The names listed here have to match the OnComplete strings of the moves below.
void scene5_2::describe(ScriptTable<scene5_2>& t) {
    describe_completion(t);
    t.method("ReplayScene", &scene5_2::ReplayScene);
    t.method("Next_button", &scene5_2::Next_button);
    t.method("f2", &scene5_2::f2);
    t.routine("particleComplete", &scene5_2::particleComplete);
}

// Both copies run these; the second copy's identical moves are dropped.
void scene5_2::start() {
    start_routine(start_steps());
}

Routine scene5_2::start_steps() {
    Context& c = ctx();
    completion::celebrate(*this);
    ads::show_banner(c, BannerPosition::TopLeft);
    c.main_camera().aspect = 1.5f;
    co_await wait(1);
    const int passes = GameManager::Instance().takeOut_baked;
    // With any other count the pot and the tool are not brought in.
    if (passes != 0 && passes != 1) co_return;
    tween_steps::move_to(c, "pot_1", slide_x(-0.93f, EaseType::easeInOutBounce, 3));
    tween_steps::move_to(c, "tool", slide_x(2.65f, EaseType::easeInOutBounce, 3));
    co_await wait(0.1);
    if (passes != 1) co_return;
    // Second pass only: "pot_1" goes to scale 1 by 1 and the tool to 1 by 0.88, at a speed of 100
    // so that the change is over practically at once.
    const auto resize = [](float x, float y) {
        return TweenArgs::Hash("x", x, "y", y, "easetype", EaseType::linear, "speed", 100,
                               "islocal", true);
    };
    tween_steps::scale_to(c, "pot_1", resize(1, 1));
    tween_steps::scale_to(c, "tool", resize(1, 0.88f));
}

void scene5_2::on_pointer_down() {
    const std::string& name = game_object().name();
    if (name == "Next_pots") return next_pots();
    if (name == "pot_turned_down") return lift_pot();
}

void scene5_2::next_pots() {
    Context& c = ctx();
    // Its step is over: parked just beyond the picture, it is still under a finger
    // on the bars of a wider screen, and a second press would run the third stage
    // again after its pot is gone.
    object_steps::set_collider(game_object(), false);
    invoke("particlePlay", 1);
    tween_steps::move_to(c, "Next_pots", slide_x(-6, EaseType::easeInBounce, 3));
    tween_steps::move_to(c, "pot_1", slide_x(-7.22f, EaseType::linear, 5));
    // The end of the tool's move, not the pot's, calls ReplayScene. The target is given because
    // the moving object is the tool, while the script sits on the pressed one.
    tween_steps::move_to(c, "tool",
                         slide_x(7.22f, EaseType::linear, 5)
                             .set("OnComplete", "ReplayScene")
                             .set("OnCompleteTarget", &game_object()));
}

void scene5_2::ReplayScene() {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    gm.takeOut_baked += 1;
    // The first pass raises the count from 0 to 1 and loads the scene again; the second raises it
    // to 2 and falls through to the third stage.
    if (gm.takeOut_baked <= 1) {
        c.load_scene("Scene5_2");
        return;
    }
    // The tool has gone with the second cake on it; parked beside the picture, the
    // cake's edge would still show.
    if (GameObject* tool = c.find("tool")) tool->set_active(false);
    // From here the drop is "pot_2" on "collider_takingOut2", so the tool's collider gives way to
    // that one.
    SharedClass::disable_boxcollider(c, "collider_takingOut");
    SharedClass::enable_boxcollider(c, "collider_takingOut2");
    completion::celebrate(*this);
    tween_steps::move_to(c, "pot_2",
                         slide_x(-2.05f, EaseType::easeInOutBounce, 3)
                             .set("OnComplete", "f2")
                             .set("OnCompleteTarget", &game_object()));
}

// Runs once "pot_2" has stopped, so "indicator2" shows only when the pot is in place; turn_over
// hides it again.
void scene5_2::f2() {
    ctx().log().info("going on");
    SharedClass::enable_Rnderer(ctx(), "indicator2");
    SharedClass::enable_animator(ctx(), "indicator2");
}

void scene5_2::lift_pot() {
    Context& c = ctx();
    invoke("particlePlay", 1);
    SharedClass::disable_Rnderer(c, "indicator1");
    // A second tap during the slow lift would start the move and its sound again.
    object_steps::set_collider(game_object(), false);
    c.tweens().move_to(
        game_object(),
        TweenArgs::Hash("y", -0.27, "easetype", EaseType::linear, "speed", 0.3, "islocal", true,
                        "OnComplete", "Next_button", "OnCompleteTarget", &game_object()));
    // Lasts as long as the lift: Next_button, called at the end of that move, stops it.
    SharedClass::play_sound(c, "dragging");
}

void scene5_2::Next_button() {
    Context& c = ctx();
    SharedClass::stop_sound(c, "dragging");
    tween_steps::move_to(c, "pot_turned_down", slide_x(-10, EaseType::easeInOutBack, 4));
    completion::celebrate(*this);
    SharedClass::nextGlimo(c, 3.35f);
}

Routine scene5_2::particleComplete() {
    return completion::two_stage(*this, {.wait_after_second = false});
}
