/*
 * Stores the pressed button's number in GameManager, celebrates, and leaves for scene 2 after a
 * delay; Scene2 resets a counter there and leads on to scene 3. Routines and delayed calls are
 * started by name. The strings registered in describe must therefore match those given to
 * start_routine and invoke, and the one two_stage uses to restart itself.
 */
#include "game/shell/selection_main.hpp"

#include "game/ads/banner_request.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/shared_class.hpp"
#include "platform/components.hpp"

using namespace crumb;

void Selection_main::describe(ScriptTable<Selection_main>& t) {
    t.method("buttonClick", &Selection_main::buttonClick);
    t.method("Load", &Selection_main::Load);
    t.routine("particleComplete", &Selection_main::particleComplete);
}

void Selection_main::start() {
    ads::show_banner(ctx(), BannerPosition::BottomRight);
    ctx().main_camera().aspect = 1.5f;
    LoadingScene::expect(ctx());
    start_routine("particleComplete");
}

Routine Selection_main::particleComplete() {
    return completion::two_stage(*this, {.looping = true});
}

void Selection_main::buttonClick(int n) {
    SharedClass::play_sound(ctx(), "click4");
    // Load reads this when it runs, so another press before then changes the number it logs.
    GameManager::Instance().selected_fruit = n;
    start_routine("particleComplete");
    SharedClass::play_particle(ctx(), "Gud");
    invoke("Load", 3);
}

void Selection_main::Load() {
    ctx().log().info("selected" + std::to_string(GameManager::Instance().selected_fruit));
    // No click here, since buttonClick has already played "click4".
    completion::leave(ctx(), 2, false);
}

void Scene2::describe(ScriptTable<Scene2>& t) {
    t.method("next", &Scene2::next);
}

void Scene2::start() {
    ctx().main_camera().aspect = 1.5f;
    GameManager::Instance().thingsCount = 0;
    SharedClass::indicator_movement_x(ctx(), "indicator1", -1.76f, 7);
}

void Scene2::next() {
    completion::leave(ctx(), 3);
}
