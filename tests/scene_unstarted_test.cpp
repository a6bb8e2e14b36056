// A scene opened at the end of a frame has not run its scripts yet: it still
// looks as its content lays it out. The window draws it only after its first frame.

#include <gtest/gtest.h>

#include "content_test_support.hpp"
#include "game/register_scripts.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/components.hpp"

namespace crumb {
namespace {

std::string picture(World& world, std::string_view name) {
    GameObject* o = world.find(name);
    if (!o) return "(absent)";
    auto* sprite = o->get<SpriteRenderer>();
    return sprite && sprite->sprite ? sprite->sprite->name : "(none)";
}

TEST(SceneUnstartedTest, TheJuiceSceneShowsTheChosenFruitFromItsFirstFrameOn) {
    ScriptRegistry scripts;
    register_game_scripts(scripts);
    ContentStore content(CRUMB_DEFAULT_CONTENT);
    testing_support::TestWorld t(scripts, &content);
    GameManager& gm = GameManager::Instance();
    ASSERT_TRUE(t.world.open_scene("Scene3"));
    EXPECT_TRUE(t.world.scene_unstarted());
    t.world.step(1.0 / 60);
    EXPECT_FALSE(t.world.scene_unstarted());
    gm.selected_fruit = 4;
    gm.SceneCount = 3;

    // Asked for during a frame, the scene is replaced at that frame's end.
    t.world.load_scene("Scene3.1");
    t.world.step(1.0 / 60);
    ASSERT_EQ(t.world.scene_name(), "Scene3.1");
    EXPECT_TRUE(t.world.scene_unstarted());
    const std::string laid_out = picture(t.world, "Fruit_11");

    t.world.step(1.0 / 60);
    EXPECT_FALSE(t.world.scene_unstarted());
    const std::string shown = picture(t.world, "Fruit_11");
    EXPECT_NE(shown, laid_out);
    EXPECT_NE(shown.find("grape"), std::string::npos) << shown;
    t.world.step(1.0 / 60);
    EXPECT_FALSE(t.world.scene_unstarted());
}

}  // namespace
}  // namespace crumb
