/*
 * Runs the loading screen and then opens the scene chosen beforehand. open() stores the number in
 * a static field, which outlives the change of scene, and loads this screen. start() empties the
 * bar and has the next scene prepared; update() moves the bar on and calls goToNextScene() when it
 * is full.
 */
#include "game/flow/loading_scene.hpp"

#include <cmath>
#include <string>

#include "game/flow/scene_table.hpp"
#include "platform/context.hpp"

int LoadingScene::SceneNumber = 0;

void LoadingScene::describe(crumb::ScriptTable<LoadingScene>& t) {
    t.field("LoadingBar", &LoadingScene::LoadingBar);
    t.field("percentageText", &LoadingScene::percentageText);
    t.method("goToNextScene", &LoadingScene::goToNextScene);
}

void LoadingScene::open(crumb::Context& ctx, int scene_number) {
    SceneNumber = scene_number;
    ctx.load_scene("LoadingScene");
}

void LoadingScene::expect(crumb::Context& ctx) {
    ctx.prepare_scene(kClassName);
}

void LoadingScene::start() {
    ctx().main_camera().aspect = 1.5f;
    if (LoadingBar) LoadingBar->set_fill_amount(0);
    barFilled = false;
    LoadingTime = 0.2f;
    interstitialLoaded = false;
    // Five seconds of a bar filling: time enough to make the next scene's pictures.
    if (auto name = scene_table::scene_for(SceneNumber)) ctx().prepare_scene(*name);
}

void LoadingScene::update() {
    if (!LoadingBar) {
        ctx().content_error("LoadingScene", "LoadingBar", "no bar image set");
        return;
    }
    // Read before the step, so the frame that fills the bar still shows it full and the load waits
    // for the next update. At 0.2 a second, a frame of 0.05 s adds 0.01.
    float f = LoadingBar->fill_amount();
    if (f < 1) {
        LoadingBar->set_fill_amount(f + LoadingTime * ctx().delta_time());
        // Reached after about four seconds (0.8 / 0.2). The flag keeps the listed scenes to one
        // log line; other numbers log nothing.
        if (LoadingBar->fill_amount() * 100 >= 80 && !interstitialLoaded) {
            switch (SceneNumber) {
                case 1:
                case 3:
                case 5:
                case 7:
                case 9:
                    ctx().log().info(
                        ".....................Google Interstitial Showed.....................");
                    interstitialLoaded = true;
                    break;
                case 11:
                    ctx().log().info(
                        ".....................Vidnet Interstitial Showed.....................");
                    interstitialLoaded = true;
                    break;
                default:
                    break;
            }
        }
    } else if (!barFilled) {
        // Set before the call, so the load is asked for once even if more updates follow.
        barFilled = true;
        goToNextScene();
    }
    if (percentageText) {
        // A whole number with halves rounded away from zero, as the "f0" format
        // does; printf's "%.0f" would round 12.5 to the even 12.
        percentageText->text = std::to_string(std::lround(LoadingBar->fill_amount() * 100));
    }
}

void LoadingScene::goToNextScene() {
    ctx().log().info(".....................Loading The Desired Scene.....................");
    // A number outside the table gives no name, and then nothing is loaded.
    if (auto name = scene_table::scene_for(SceneNumber)) ctx().load_scene(*name);
}
