// A scene whose pictures were made ahead (while the loading screen shows) opens
// without making them in its first frame, and preparing it changes nothing of the game.

#include <gtest/gtest.h>

#include <chrono>

#include "app/desktop/scene_ahead.hpp"
#include "game/flow/loading_scene.hpp"
#include "window_game.hpp"

namespace crumb::testing {
namespace {

// How many pictures the first frame of `next` makes, coming from the loading screen,
// with or without its pictures made ahead.
unsigned long made_on_opening(const std::string& next, bool ahead) {
    WindowGame game("LoadingScene");
    EXPECT_TRUE(game.opened);
    game.frame();
    if (ahead) prepare_scene_ahead(game.world(), game.backend, next);
    for (int i = 0; i < 120; ++i) game.frame();
    EXPECT_EQ(game.sprites().waiting_ahead(), 0u) << next;
    const unsigned long before = game.sprites().rasterised();
    game.open(next);
    EXPECT_EQ(game.world().scene_name(), next);
    return game.sprites().rasterised() - before;
}

TEST(SceneAhead, AScenePreparedAheadMakesAlmostNoneOfItsPicturesWhenItOpens) {
    // What its scripts change as it starts (a locked card, a picked fruit) was not in
    // the scene's file: a picture or two at most.
    for (const char* scene : {"MainScene11", "SelectionScene", "Scene3", "Scene5", "Scene7"}) {
        const unsigned long cold = made_on_opening(scene, false);
        EXPECT_GT(cold, 10u) << scene;  // the comparison means something
        EXPECT_LE(made_on_opening(scene, true), 2u) << scene << " (" << cold << " unprepared)";
    }
}

TEST(SceneAhead, WorkAheadTakesOnlyWhatIsLeftOfTheFramesShare) {
    // The frame that notes the next scene has already spent its share doing so: it
    // makes none of that scene's pictures; a frame with its share whole makes some.
    WindowGame game("LoadingScene");
    ASSERT_TRUE(game.opened);
    game.frame();
    prepare_scene_ahead(game.world(), game.backend, "Scene3");
    const std::size_t waiting = game.sprites().waiting_ahead();
    ASSERT_GT(waiting, 0u);
    sdl::DrawOptions spent;
    spent.frame_started =
        std::chrono::steady_clock::now() -
        std::chrono::milliseconds(static_cast<int>(sdl::SceneRenderer::kAheadBudgetMs) + 1);
    const unsigned long before = game.sprites().rasterised();
    game.frame(spent);
    EXPECT_EQ(game.sprites().rasterised(), before);
    EXPECT_EQ(game.sprites().waiting_ahead(), waiting);
    for (int i = 0; i < 120 && game.sprites().rasterised() == before; ++i) game.frame();
    EXPECT_GT(game.sprites().rasterised(), before);
}

TEST(SceneAhead, PreparingTheNextSceneChangesNothingTheGameDoesOrSays) {
    auto play = [](bool ahead) {
        WindowGame game("SelectionScene");
        game.frame();
        if (ahead) prepare_scene_ahead(game.world(), game.backend, "Scene3");
        for (int i = 0; i < 60; ++i) game.frame();
        game.open("Scene3");
        for (int i = 0; i < 60; ++i) game.frame();
        game.session->finish();
        return game.out.str();
    };
    const std::string plain = play(false);
    EXPECT_NE(plain.find("Scene3"), std::string::npos);
    EXPECT_EQ(play(true), plain);
}

TEST(SceneAhead, TheLoadingScreenAsksForTheSceneItWillOpen) {
    WindowGame game("SelectionScene");
    game.world().take_scene_to_prepare();
    LoadingScene::SceneNumber = 2;  // Scene3
    game.open("LoadingScene");
    game.frame();
    EXPECT_EQ(game.world().take_scene_to_prepare(), "Scene3");
    EXPECT_EQ(game.world().take_scene_to_prepare(), std::nullopt);  // asked once
}

}  // namespace
}  // namespace crumb::testing
