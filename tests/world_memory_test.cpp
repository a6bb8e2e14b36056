// A game left on for hours opens scene after scene: what the world keeps per
// object must go with the object.

#include <gtest/gtest.h>

#include "content_test_support.hpp"
#include "game/register_scripts.hpp"

namespace crumb {
namespace {

TEST(WorldMemoryTest, ReopeningTheMenuKeepsTheIdTablesAtOneSize) {
    ScriptRegistry scripts;
    register_game_scripts(scripts);
    ContentStore content(CRUMB_DEFAULT_CONTENT);
    testing_support::TestWorld t(scripts, &content);
    std::size_t first_round = 0;
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(t.world.open_scene("MainScene11"));
        for (int frame = 0; frame < 30; ++frame) t.world.step(1.0 / 60);
        // The first rounds make the objects that live across scenes (the ad object).
        if (round == 2) first_round = t.world.id_entries();
        if (round > 2) {
            ASSERT_EQ(t.world.id_entries(), first_round) << "round " << round;
        }
    }
    EXPECT_GT(first_round, 10u);
}

TEST(WorldMemoryTest, OneCopyOfTheMusicPlaysHoweverOftenTheMenuOpens) {
    ScriptRegistry scripts;
    register_game_scripts(scripts);
    ContentStore content(CRUMB_DEFAULT_CONTENT);
    testing_support::TestWorld t(scripts, &content);
    GameObject* first_music = nullptr;
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(t.world.open_scene("MainScene11"));
        for (int frame = 0; frame < 3; ++frame) t.world.step(1.0 / 60);
        int copies = 0;
        for (GameObject* o : t.world.objects()) copies += o->name() == "music";
        EXPECT_EQ(copies, 1) << "round " << round;
        if (round == 0) first_music = t.world.find_any("music");
        // The music goes on from the first visit rather than starting again.
        EXPECT_EQ(t.world.find_any("music"), first_music) << "round " << round;
    }
}

}  // namespace
}  // namespace crumb
