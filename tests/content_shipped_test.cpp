// The game's own content folder, with the game's own script classes.
#include <gtest/gtest.h>

#include "content_test_support.hpp"
#include "game/flow/loading_scene.hpp"
#include "game_scripts.hpp"

namespace {

using namespace crumb;
using crumb::testing::game_scripts;

TEST(ShippedContent, EverySceneAndTemplateLoads) {
    ContentStore content(CRUMB_DEFAULT_CONTENT);
    // Checked apart from the load, since a folder that yields no scene names could leave the check
    // below with nothing to report.
    EXPECT_FALSE(content.scene_names().empty());
    SimulatedAdNetworks unheard;
    // The result is text, and empty means no complaint; comparing it with "" prints the complaints
    // when the test fails.
    EXPECT_EQ(content.check_all(game_scripts(), unheard), "");
}

TEST(ShippedContent, TheLoadingScreenFillsItsBarAndCountsUp) {
    ContentStore content(CRUMB_DEFAULT_CONTENT);
    testing_support::TestWorld t(game_scripts(), &content);
    // This is static, so a value set elsewhere in the process would carry over; it is set before
    // the scene opens.
    LoadingScene::SceneNumber = 0;
    ASSERT_TRUE(t.world.open_scene("LoadingScene")) << t.world.fatal_error();
    auto* loading = t.world.find_script<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->LoadingBar, nullptr);
    ASSERT_NE(loading->percentageText, nullptr);
    EXPECT_TRUE(loading->LoadingBar->filled);
    EXPECT_EQ(loading->LoadingBar->fill_method, FillMethod::Horizontal);
    EXPECT_NE(loading->LoadingBar->sprite, nullptr);
    // Thirty steps of 1/30 s make one simulated second, after which the fill is near 0.2 and the
    // text reads "20".
    for (int i = 0; i < 30; ++i) t.world.step(1.0 / 30);
    EXPECT_NEAR(loading->LoadingBar->fill_amount(), 0.2f, 0.01f);
    EXPECT_EQ(loading->percentageText->text, "20");
    // The bar lies over its rounded track, on the canvas of the screen.
    GameObject* back = t.world.find("loading bar back");
    ASSERT_NE(back, nullptr);
    Vec2 bar_centre, bar_size, back_centre, back_size;
    ASSERT_TRUE(
        t.world.ui_rect_on_screen(loading->LoadingBar->game_object(), bar_centre, bar_size));
    ASSERT_TRUE(t.world.ui_rect_on_screen(*back, back_centre, back_size));
    // Equal centre heights and a smaller width are compared; horizontal position is not.
    EXPECT_FLOAT_EQ(bar_centre.y, back_centre.y);
    EXPECT_LT(bar_size.x, back_size.x);
}

}  // namespace
