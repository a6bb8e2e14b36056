// The pot take-out scene as shipped: collider2's take-out, placing and
// turn-over cases, scene5_2's passes counted in takeOut_baked, the third stage
// played in place, and what a new round of baking resets.

#include <gtest/gtest.h>

#include "game/flow/loading_scene.hpp"
#include "game/scenes/baking/scene6/baking_ways.hpp"
#include "oven_rig.hpp"

using namespace crumb;

namespace {

struct PotScene : crumb::testing::OvenRig {
    static const char* pass(int passes) {
        GameManager::reset_for_new_run();
        GameManager::Instance().takeOut_baked = passes;
        return "Scene5_2";
    }
    explicit PotScene(int passes = 0) : OvenRig(pass(passes)) { seconds(5); }
    GameManager& gm() { return GameManager::Instance(); }
    // The cake lifted out on the tool and set down on the plate.
    void take_out_and_place() {
        put("tool", "collider_takingOut");
        seconds(2.5);
        put("tool", "collider_placing");
        seconds(2.5);
    }
};

TEST(Scene5_2Pots, APassLiftsTheCakeOnTheToolSetsItDownAndOffersNextPots) {
    PotScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    EXPECT_NEAR(s.local("pot_1").x, -0.93f, 1e-3);
    EXPECT_NEAR(s.local("tool").x, 2.65f, 1e-3);
    s.put("tool", "collider_takingOut");
    s.seconds(0.15);
    EXPECT_FALSE(s.collider_on("collider_takingOut")) << "each trigger takes one contact";
    EXPECT_FALSE(s.has_drag("tool"));
    s.seconds(2.4);
    EXPECT_EQ(s.object("inside1").transform().parent(), &s.object("tool"));
    EXPECT_TRUE(s.has_drag("tool"));
    EXPECT_TRUE(s.collider_on("collider_placing"));
    s.put("tool", "collider_placing");
    s.seconds(2.5);
    EXPECT_NEAR(s.local("tool").x, 3.14f, 1e-3);
    EXPECT_NEAR(s.local("Next_pots").x, -3.61f, 1e-3);

    s.tap("Next_pots");
    EXPECT_TRUE(s.until([&] { return s.gm().takeOut_baked == 1; }, 4));
}

TEST(Scene5_2Pots, TheLiftTakesAboutASecondAUnit) {
    PotScene s;
    s.put("tool", "collider_takingOut");
    // The slow lift starts 1.2 s after the contact, from (0.15, -1.1) to (0.35, -0.79).
    s.seconds(1.25);
    const Vec3 a = s.object("tool").transform().position();
    s.seconds(0.2);
    const Vec3 b = s.object("tool").transform().position();
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y) / 0.2, 1.0, 0.02);
}

TEST(Scene5_2Pots, SecondPassFlattensTheToolAndTheThirdStagePlaysInPlace) {
    PotScene s(1);
    EXPECT_NEAR(s.object("tool").transform().local_scale().y, 0.88f, 1e-3);
    EXPECT_NEAR(s.object("pot_1").transform().local_scale().x, 1.0f, 1e-3);
    s.take_out_and_place();
    s.tap("Next_pots");
    EXPECT_TRUE(s.until([&] { return s.gm().takeOut_baked == 2; }, 4));
    s.seconds(3);
    EXPECT_EQ(s.world().scene_name(), "Scene5_2") << "the third stage does not reopen the scene";
    EXPECT_EQ(s.lines("info: going on\n"), 1);
    EXPECT_TRUE(s.shown("indicator2"));
    EXPECT_TRUE(s.collider_on("collider_takingOut2"));

    s.put("pot_2", "collider_takingOut2");
    s.seconds(0.3);
    EXPECT_EQ(s.world().find("pot_2"), nullptr);
    EXPECT_TRUE(s.shown("pot_turned_down"));
    EXPECT_TRUE(s.shown("Layer_Out"));
    s.tap("pot_turned_down");
    EXPECT_FALSE(s.collider_on("pot_turned_down")) << "a second press is impossible";
    EXPECT_TRUE(s.playing("dragging"));
    const double tapped = s.world().time();
    EXPECT_TRUE(s.until([&] { return !s.playing("dragging"); }, 8));
    // The slow lift: 1.23 units at 0.3 a second.
    EXPECT_NEAR(s.world().time() - tapped, 4.1, 0.1);
    s.seconds(1.1);
    EXPECT_NEAR(s.object("next").transform().position().x, 3.35f, 1e-3);
    s.tap("next");
    EXPECT_EQ(LoadingScene::SceneNumber, 8);
}

// Parked just beyond the picture, the pots button is still under a finger on the
// bars of a wider screen; pressed again after the second pot has been turned
// over, it ran the third stage once more and moved the pot that is gone.
TEST(Scene5_2Pots, ThePotsButtonTakesOnePressAPass) {
    PotScene s(1);
    s.take_out_and_place();
    s.tap("Next_pots");
    EXPECT_FALSE(s.collider_on("Next_pots"));
    EXPECT_TRUE(s.until([&] { return s.gm().takeOut_baked == 2; }, 4));
    s.seconds(3);
    s.put("pot_2", "collider_takingOut2");
    s.seconds(0.3);
    ASSERT_EQ(s.world().find("pot_2"), nullptr);
    // The headless screen is the picture alone: bring the button to where a wider
    // screen's bars would show it.
    s.object("Next_pots").transform().set_position({-6.9f, 2, 0});
    s.tap("Next_pots");
    s.seconds(3);
    EXPECT_EQ(s.gm().takeOut_baked, 2);
    EXPECT_EQ(s.lines("warning:"), 0) << s.out.str();
}

// Each pass lifts other cut pieces out of the pot, in the fruit's colour.
TEST(Scene5_2Pots, EachPassHasItsOwnPiecesInThePot) {
    struct Pass {
        int passes;
        const char* cake;
    };
    for (const Pass p : {Pass{0, "tray_cakes_1_baked"}, Pass{1, "tray_cakes_2_baked"},
                         Pass{2, "tray_cakes_2_baked"}, Pass{5, "tray_cakes_2_baked"}}) {
        PotScene s(p.passes);
        auto* cake = s.object("inside1").get<SpriteRenderer>();
        ASSERT_TRUE(cake && cake->sprite);
        EXPECT_EQ(cake->sprite->name, p.cake) << "pass " << p.passes;
        EXPECT_EQ(s.lines("warning:"), 0) << s.out.str();
    }
}

TEST(Scene5_2Pots, OpenedAfterTheThirdStageNothingSlidesIn) {
    PotScene s(2);
    EXPECT_LT(s.object("pot_1").transform().position().x, -7.5f);
    EXPECT_GT(s.object("tool").transform().position().x, 7.5f);
}

// A new round of baking, chosen on the belt scene's board, starts both oven
// scenes from their first visit, however far an earlier round went.
TEST(BakingWays, ChoosingAWayStartsTheOvenScenesFromTheirFirstVisit) {
    struct Case {
        const char* button;
        const char* opens;
    };
    for (Case c : {Case{"way_oven", "Scene5_1"}, Case{"way_pots", "Scene5_2"}}) {
        GameManager::reset_for_new_run();
        crumb::testing::OvenRig s("Scene6");
        ASSERT_TRUE(s.opened) << s.out.str();
        GameManager::Instance().ovenCount = 1;
        GameManager::Instance().takeOut_baked = 2;
        s.seconds(0.5);
        s.tap(c.button);
        s.seconds(0.1);
        EXPECT_EQ(s.world().scene_name(), c.opens);
        EXPECT_EQ(GameManager::Instance().ovenCount, 0);
        EXPECT_EQ(GameManager::Instance().takeOut_baked, 0);
    }
}

TEST(BakingWays, TheBoardLeavesOnceTheBeltBakesOrTheBeltIsChosen) {
    for (bool choose : {true, false}) {
        GameManager::reset_for_new_run();
        crumb::testing::OvenRig s("Scene6");
        s.seconds(0.5);
        ASSERT_TRUE(s.collider_on("way_oven"));
        if (choose)
            s.tap("way_belt");
        else
            GameManager::Instance().itime1 = false;  // the oven's start button was pressed
        s.seconds(1);
        EXPECT_FALSE(s.collider_on("way_oven")) << choose;
        EXPECT_GT(s.object("baking ways board").transform().position().y, 5.5f) << choose;
        EXPECT_EQ(s.world().scene_name(), "Scene6");
    }
}

}  // namespace
