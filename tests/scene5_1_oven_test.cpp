// The oven scene as shipped: the door, the switches and the ten-second bake of
// scene5_1, and collider1's tray cases that take the trays in and out (their
// speeds, the visit they are on, what each wakes), the replay and the exit.

#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/loading_scene.hpp"
#include "game/scenes/baking/scene5_1/scene5_1.hpp"
#include "oven_rig.hpp"

using namespace crumb;

namespace {

// Drives the oven scene through simulated taps, tray drops and elapsed time, then checks sprites,
// colliders, alphas, log lines and positions. The fixture sets the shared GameManager for a chosen
// visit, opens the scene and lets it settle; its helpers then play the steps a bake is made of.
// Order matters: a tray has to finish moving in before the door can be shut, and the bake has to
// run out before the off switch and the way out come alive. Most tests follow that path on
// different visits, while the last checks the fade arithmetic without a scene.
struct OvenScene : crumb::testing::OvenRig {
    // Called while the base class argument is evaluated, so the run is reset and the visit and
    // fruit are in place before OvenRig gets the scene name. Setting them in the constructor body
    // would come after the base had been built.
    static const char* visit(int oven_count, int fruit) {
        GameManager::reset_for_new_run();
        GameManager::Instance().ovenCount = oven_count;
        GameManager::Instance().selected_fruit = fruit;
        return "Scene5_1";
    }
    explicit OvenScene(int oven_count = 0, int fruit = 0) : OvenRig(visit(oven_count, fruit)) {
        seconds(1.6);
    }
    GameManager& gm() { return GameManager::Instance(); }
    // Gives an empty string when the renderer or its sprite is absent, so a missing picture fails
    // the comparison instead of dereferencing null.
    std::string picture(const char* name) {
        auto* r = object(name).get<SpriteRenderer>();
        return r && r->sprite ? r->sprite->name : "";
    }
    Color colour(const char* name) { return object(name).get<SpriteRenderer>()->color; }
    // The door opened and tray 1 put into the oven; its move has ended.
    void tray1_in() {
        tap("door_close");
        put("back1", "collider_baking");
        seconds(2.5);
    }
    // Needs a tray whose move in has ended, since that is what turns on the collider of door_open.
    // The extra 0.1 s carries the clock past the moment the bake completes.
    void bake() {
        tap("door_open");
        tap("on");
        seconds(scene5_1::kBakeSeconds + 0.1);
    }
};

TEST(Scene5_1Oven, FirstBakeOfTray1FadesInTenStepsAndWakesTheOffSwitchThen) {
    OvenScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.tray1_in();
    EXPECT_TRUE(s.gm().baked1);
    EXPECT_TRUE(s.collider_on("door_open")) << "baking1 lets the door be closed";
    EXPECT_TRUE(s.shown("indicator4"));
    s.tap("door_open");
    EXPECT_FALSE(s.collider_on("door_open")) << "a shut door cannot be shut again";
    EXPECT_FALSE(s.collider_on("collider_baking"));
    EXPECT_EQ(s.picture("inside1"), "tray_star_grey");
    s.tap("on");
    EXPECT_EQ(s.picture("inside1"), "tray_star_gold") << "the tray in the switched-on oven";
    EXPECT_EQ(s.picture("inside2"), "tray_star_grey");
    // Five steps of a tenth have landed by now, giving exactly 0.5. The tight tolerance tells
    // steps from a smooth ten-second ramp, which would read about 0.495.
    s.seconds(4.95);
    EXPECT_NEAR(s.alpha("inside_11"), 0.5f, 1e-6);
    EXPECT_NEAR(s.alpha("inside_1"), 0.5f, 1e-6);
    // This brings the wait to 9.9 s, just short of the end; the 0.2 s that follows crosses it at
    // 10.1 s.
    s.seconds(4.95);
    EXPECT_FALSE(s.collider_on("off")) << "the switch wakes after ten seconds, not before";
    s.seconds(0.2);
    EXPECT_EQ(s.alpha("inside_11"), 1.0f);
    EXPECT_EQ(s.alpha("inside_1"), 0.0f);
    EXPECT_TRUE(s.collider_on("off"));
    EXPECT_TRUE(s.anim_on("off"));

    s.tap("off");
    EXPECT_EQ(s.lines("info: value===True\n"), 1) << s.out.str();
    EXPECT_EQ(s.lines("info: value2===False\n"), 1);
    EXPECT_TRUE(s.collider_on("collider_baking2"));
    EXPECT_TRUE(s.collider_on("back1"));
    s.seconds(0.1);
    EXPECT_TRUE(s.has_drag("back1"));
    EXPECT_FALSE(s.playing("oven_sound"));
}

TEST(Scene5_1Oven, TrayTwoGoesInFourTimesSlowerThanTrayOne) {
    // The pace of each tray's move into the oven, in world units a second (the
    // tweens' speeds are), from a spot at the oven's mouth.
    auto pace_in = [](const char* tray, bool after_tray1) {
        OvenScene s;
        // Tray 2 can only be tried once tray 1 has been baked and taken out, so that whole round
        // is played first.
        if (after_tray1) {
            s.tray1_in();
            s.bake();
            s.tap("off");
            s.put("back1", "collider_baking2");
            s.seconds(3);
        } else {
            s.tap("door_close");
        }
        GameObject& t = s.object(tray);
        // The 2.2 unit offset leaves room for the measurement: at 4 units a second, the half
        // second up to the second look covers about 2 units, so the faster tray is still on its
        // way.
        t.transform().set_position(s.centre("collider_baking") + Vec3{-2.2f, 0, 0});
        s.world().step(1.0 / 60);
        // Two looks well inside the move: its pace there.
        s.seconds(0.4);
        const Vec3 a = t.transform().position();
        s.seconds(0.1);
        const Vec3 b = t.transform().position();
        // Distance over time: 0.4 units in the 0.1 s window gives 4, and 0.1 units gives 1.
        return std::hypot(b.x - a.x, b.y - a.y) / 0.1;
    };
    EXPECT_NEAR(pace_in("back1", false), 4, 0.01);
    EXPECT_NEAR(pace_in("back2", true), 1, 0.01);
}

TEST(Scene5_1Oven, AboveTheSecondVisitTray1IsMarkedBakedButNotMoved) {
    OvenScene s(2);
    s.tap("door_close");
    s.put("back1", "collider_baking");
    // Read after the drop, so the later exact comparison shows that the scene itself did not move
    // the tray.
    const Vec3 at = s.object("back1").transform().position();
    s.seconds(3);
    EXPECT_TRUE(s.gm().baked1);
    EXPECT_EQ(s.object("back1").transform().position(), at);
    EXPECT_FALSE(s.collider_on("door_open")) << "no completion method ran";
}

TEST(Scene5_1Oven, FirstVisitBakesBothTraysThenOffersThePotsAndReplaysOnce) {
    OvenScene s;
    s.tray1_in();
    s.bake();
    s.tap("off");
    s.put("back1", "collider_baking2");
    s.seconds(3);
    EXPECT_TRUE(s.collider_on("collider_baking")) << "tray 1 out makes the slot live again";
    EXPECT_TRUE(s.collider_on("back2"));
    EXPECT_TRUE(s.shown("indicator5"));

    s.put("back2", "collider_baking");
    // Longer than the wait for tray 1, because tray 2 moves in at a quarter of the speed.
    s.seconds(4);
    EXPECT_TRUE(s.gm().baked2);
    s.bake();
    EXPECT_EQ(s.world().find("off"), nullptr) << "the second bake takes the off switch away";
    EXPECT_EQ(s.world().find("collider_baking"), nullptr);
    EXPECT_TRUE(s.collider_on("off2"));
    s.tap("off2");
    s.put("back2", "collider_baking2");
    s.seconds(0.15);
    EXPECT_FALSE(s.collider_on("collider_baking2"));
    s.seconds(3);
    EXPECT_NEAR(s.object("Next_pots").transform().position().x, -3.37f, 1e-3);

    s.tap("Next_pots");
    // The second visit opens a scene of the same name, so the count is what shows that the replay
    // was asked for.
    EXPECT_TRUE(s.until([&] { return s.gm().ovenCount == 1; }, 4));
    s.seconds(0.1);
    EXPECT_EQ(s.world().scene_name(), "Scene5_1");
    s.seconds(1);
    // Back for the second visit: what was baked stays baked.
    for (const char* baked : {"inside_11", "inside_22"}) EXPECT_EQ(s.alpha(baked), 1.0f) << baked;
    for (const char* raw : {"inside_1", "inside_2"}) EXPECT_EQ(s.alpha(raw), 0.0f) << raw;
}

// The cut pieces go into the oven in the chosen fruit's colour, raw and baked
// alike, and the bake's fades change only how much of each shows.
TEST(Scene5_1Oven, TheTraysKeepTheFruitsColourThroughTheBake) {
    for (const int fruit : {2, 10}) {  // strawberry, blueberry
        OvenScene s(0, fruit);
        const Color raw = s.colour("inside_1"), baked = s.colour("inside_11");
        // Guards the comparisons below: with plain white everywhere they would all pass without
        // any tint having been applied.
        EXPECT_FALSE(raw.r == 1 && raw.g == 1 && raw.b == 1) << "fruit " << fruit;
        for (const char* cake : {"inside_2", "inside_11", "inside_22"}) {
            const Color c = s.colour(cake);
            EXPECT_EQ(c.r, raw.r) << cake;
            EXPECT_EQ(c.g, raw.g) << cake;
            EXPECT_EQ(c.b, raw.b) << cake;
        }
        s.tray1_in();
        s.tap("door_open");
        s.tap("on");
        s.seconds(5);
        for (const char* cake : {"inside_1", "inside_11"}) {
            const Color c = s.colour(cake);
            EXPECT_EQ(c.r, baked.r) << cake << " half baked, fruit " << fruit;
            EXPECT_EQ(c.g, baked.g) << cake;
            EXPECT_EQ(c.b, baked.b) << cake;
        }
        // Added to the 5 s already spent, this goes well past the end of the bake.
        s.seconds(scene5_1::kBakeSeconds);
        EXPECT_EQ(s.colour("inside_11").a, 1.0f);
        EXPECT_EQ(s.colour("inside_11").g, baked.g) << "fully baked, fruit " << fruit;
    }
}

// A child who keeps pressing the shut door and the switches through the second
// bake: the off switch and the oven's slot it takes away are asked for no more.
TEST(Scene5_1Oven, PressesDuringTheSecondBakeAskForNothingItTookAway) {
    OvenScene s;
    s.tray1_in();
    s.bake();
    s.tap("off");
    s.put("back1", "collider_baking2");
    s.seconds(3);
    s.put("back2", "collider_baking");
    s.seconds(4);
    s.tap("door_open");
    s.tap("on");
    // Three rounds of presses land about a second apart while the bake is running, on a door
    // already shut and a switch already on.
    for (int i = 0; i < 3; ++i) {
        s.seconds(1);
        s.tap("door_open");
        s.tap("on");
    }
    // Waits a full bake counted from the last press, so the end is reached whichever press the
    // timing runs from.
    s.seconds(scene5_1::kBakeSeconds + 0.1);
    s.tap("off2");
    s.seconds(1);
    // The log is the witness here: a single warning line during the whole sequence fails the test.
    EXPECT_EQ(s.lines("warning:"), 0) << s.out.str();
}

TEST(Scene5_1Oven, SecondVisitBakesTray1AndBringsNextWithoutWakingTray2) {
    OvenScene s(1);
    for (const char* star : {"inside1", "inside2"})
        EXPECT_EQ(s.picture(star), "tray_star_gold") << star << ": baked on the first visit";
    EXPECT_NEAR(s.local("skip_button").x, 3.5f, 1e-3);
    EXPECT_NEAR(s.object("back1").transform().local_scale().x, 0.8f, 1e-3);
    EXPECT_NEAR(s.object("back2").transform().local_scale().x, 0.7f, 1e-3);
    s.tray1_in();
    EXPECT_NEAR(s.local("back1").y, -1.17f, 1e-3);
    s.bake();
    EXPECT_EQ(s.alpha("inside_11"), 1.0f) << "baked again, still baked";
    EXPECT_EQ(s.alpha("inside_1"), 0.0f);
    s.tap("off");
    s.put("back1", "collider_baking2");
    s.seconds(3);
    EXPECT_NEAR(s.object("next").transform().position().x, 2.51f, 1e-3);
    // On the first visit taking tray 1 out woke this collider; here the same action brings in the
    // next button instead.
    EXPECT_FALSE(s.collider_on("back2"));
    EXPECT_LT(s.object("Next_pots").transform().position().x, -7.5f - 0.65f)
        << "Next_pots is not for the second visit";

    s.tap("next");
    EXPECT_EQ(LoadingScene::SceneNumber, 8);
    // Leaving clears the count, so it does not carry over into a later round.
    EXPECT_EQ(s.gm().ovenCount, 0);
}

TEST(Scene5_1Fades, StepsStayOnTheTenthsSoTenStepsReachTheEnd) {
    // Exact equality is the point: adding 0.1f to a float ten times gives slightly more than 1, so
    // plain accumulation would miss the end values.
    float up = 0, down = 1;
    for (int i = 0; i < 10; ++i) {
        up = scene5_1::step_up(up);
        down = scene5_1::step_down(down);
    }
    EXPECT_EQ(up, 1.0f);
    EXPECT_EQ(down, 0.0f);
    // Starting off the tenths, a full step would overshoot to 1.05, or to -0.05 on the way down;
    // the results have to stop at 1 and 0.
    EXPECT_EQ(scene5_1::step_up(0.95f), 1.0f);
    EXPECT_EQ(scene5_1::step_down(0.05f), 0.0f);
}

}  // namespace
