// The bonus treats table as shipped: the trigger cases it carries. The cream
// cone's sixtieth spot, the crumb counter's 85th crumb, a bed piece in the
// wrong slot, eggs after the third, the candles, the unwrapping, the dough
// base, the fruit spot and the pens.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/scenes/baking/treats_table/collider2_treats.hpp"
#include "game/scenes/baking/treats_table/dot_counter.hpp"
#include "oven_rig.hpp"

using namespace crumb;

namespace {

struct Table : crumb::testing::OvenRig {
    // Runs as the argument of OvenRig's constructor, so the counts are reset before the scene
    // opens and not after its scripts have started.
    static const char* fresh() {
        GameManager::reset_for_new_run();
        return "TreatsTable";
    }
    Table() : OvenRig(fresh()) { seconds(0.5); }
    GameManager& gm() { return GameManager::Instance(); }
    bool gone(const char* name) { return world().find(name) == nullptr; }
    float x(const char* name) { return object(name).transform().position().x; }
    // Only the listed ones of a row of spots stay touchable, so a contact meets one.
    void keep_only(const char* prefix, int count, std::initializer_list<int> kept) {
        for (int i = 0; i < count; ++i) {
            bool keep = false;
            for (int k : kept) keep = keep || k == i;
            const std::string name = prefix + std::to_string(i);
            object(name.c_str()).get<BoxCollider>()->set_enabled(keep);
        }
    }
};

TEST(TreatsCream, TheSixtiethSpotSendsTheConeAwayAndTheFiftyNinthDoesNot) {
    Table s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.keep_only("cream spot ", 60, {0, 59});
    // Starts at 58 so that two contacts cover both sides of the limit: the first makes 59 and the
    // second 60.
    s.gm().creamCount = collider2_treats::kCreamSpots - 2;
    s.put("cone", "cream spot 0");
    s.away("cone");
    s.seconds(0.25);
    EXPECT_TRUE(s.shown("cream spot 0"));
    EXPECT_EQ(s.gm().creamCount, 59);
    EXPECT_TRUE(s.has_drag("cone"));
    // Taken after the cone was moved away, as the later checks compare against this far-off place.
    const float cone_x = s.x("cone");
    s.put("cone", "cream spot 59");
    s.away("cone");
    s.seconds(0.25);
    EXPECT_EQ(s.gm().creamCount, 60);
    EXPECT_FALSE(s.has_drag("cone"));
    EXPECT_EQ(s.x("cone"), cone_x) << "not yet: 0.2 s after the spot shows";
    s.seconds(0.2);
    EXPECT_LT(s.x("cone"), cone_x) << "on its way from far off to x 15";
    s.seconds(1.1);
    EXPECT_NEAR(s.x("cone"), 15, 1e-3);
    EXPECT_NEAR(s.local("biscuit_button").x, 3.65f, 1e-3);
    // The spot counts once.
    EXPECT_FALSE(s.collider_on("cream spot 59"));
}

TEST(TreatsCrumbs, The85thCrumbSendsTheVacuumAwayAndLaterCrumbsStillCount) {
    Table s;
    EXPECT_EQ(s.gm().dotsCount, 0) << "the counter starts afresh with the scene";
    s.keep_only("crumb ", test::kDots, {0, 40, 80});
    // Starts at 83: crumb 0 makes 84, crumb 40 makes 85, and crumb 80 arrives after the limit.
    s.gm().dotsCount = test::kDots - 2;
    s.put("pipe", "crumb 0");
    // The count is read straight after the contact, while the crumb's removal is given one more
    // frame.
    EXPECT_EQ(s.gm().dotsCount, 84);
    EXPECT_TRUE(s.has_drag("pipe"));
    s.world().step(1.0 / 60);
    EXPECT_TRUE(s.gone("crumb 0"));
    s.put("pipe", "crumb 40");
    EXPECT_EQ(s.gm().dotsCount, 85);
    EXPECT_EQ(s.lines("info: counter is 85\n"), 1);
    EXPECT_NE(s.out.str().find("info: collidecrumb 40 (BoxCollider)\n"), std::string::npos);
    s.world().step(1.0 / 60);
    EXPECT_FALSE(s.has_drag("pipe"));
    // A crumb met on the way out still counts and goes.
    s.put("pipe", "crumb 80");
    EXPECT_EQ(s.gm().dotsCount, 86);
    s.seconds(4);
    // The extra contact at 86 does not stop the departure: the pipe still reaches its resting
    // place.
    EXPECT_NEAR(s.x("pipe"), 9.55f, 1e-3);
}

TEST(TreatsBed, OnlyEachSlotsOwnPieceFitsAndTheSixthFinishesTheBed) {
    Table s;
    // This piece belongs to "front-wall". On the wrong slot nothing may change: no count, and both
    // colliders stay on so that slot and piece can still be matched.
    s.put("part1 (3)", "base");
    s.away("part1 (3)");
    EXPECT_EQ(s.gm().gridctr, 0);
    EXPECT_FALSE(s.shown("base"));
    EXPECT_TRUE(s.collider_on("base"));
    EXPECT_TRUE(s.collider_on("part1 (3)"));
    EXPECT_TRUE(s.shown("part1 (3)"));

    const char* slots[][2] = {{"base", "part1 (0)"},        {"front", "part1 (1)"},
                              {"front-botom", "part1 (2)"}, {"front-wall", "part1 (3)"},
                              {"left-side", "part1 (4)"},   {"side-wall", "part1 (5)"}};
    for (auto& [slot, part] : slots) {
        // Checked before each of the six pieces, so grid1 cannot appear early, not even after the
        // fifth.
        EXPECT_FALSE(s.object("grid1").active_self());
        s.put(part, slot);
        s.away(part);
        EXPECT_TRUE(s.shown(slot)) << slot;
        EXPECT_FALSE(s.shown(part)) << part;
        EXPECT_FALSE(s.collider_on(slot)) << slot;
    }
    // Six and not seven: the wrong placement above was not counted.
    EXPECT_EQ(s.gm().gridctr, 6);
    EXPECT_FALSE(s.shown("grid"));
    EXPECT_TRUE(s.object("grid1").active_self());
}

TEST(TreatsEggs, TheThirdEggSendsTheBasketAwayAndLaterEggsOnlyCrack) {
    // From 0 the third egg brings the count to exactly 3. From 3 the eggs make 4, 5 and 6, and the
    // basket must stay: reaching 3 is the trigger, not being past it.
    for (int before : {0, 3}) {
        Table s;
        s.gm().eggctr = before;
        for (const char* egg : {"egg 1", "egg 2", "egg 3"}) {
            s.put(egg, "eggcollider");
            s.seconds(1.6);
            EXPECT_FALSE(s.shown(egg)) << egg;
            EXPECT_TRUE(s.shown("yolk1"));
        }
        s.seconds(1.6);
        EXPECT_EQ(s.gm().eggctr, before + 3);
        const bool left = before == 0;
        EXPECT_EQ(s.x("eggbasket") < -7.5f, left) << before;
        EXPECT_EQ(s.object("eggbasket").transform().parent() == &s.object("bg"), left);
        EXPECT_EQ(s.object("Button (4)").get<UIButton>()->enabled(), left);
        EXPECT_EQ(s.collider_on("eggcollider"), !left);
    }
}

TEST(TreatsCandles, EachCandleLightsItsOwnFlameOnce) {
    Table s;
    for (int i = 1; i <= 5; ++i) {
        const std::string candle = "GameObjectcandle" + std::to_string(i);
        // The flames count from a bare name: candle 1 has "flame1", candle 2 has "flame1 (1)" and
        // candle 5 has "flame1 (4)".
        const std::string flame = i == 1 ? "flame1" : "flame1 (" + std::to_string(i - 1) + ")";
        EXPECT_FALSE(s.shown(flame.c_str()));
        s.put("match", candle.c_str());
        s.away("match");
        EXPECT_TRUE(s.shown(flame.c_str())) << candle;
        EXPECT_FALSE(s.collider_on(candle.c_str()));
        if (i < 5) {
            // With i candles lit, this is the flame of candle i + 1, which must still be dark.
            const std::string next = "flame1 (" + std::to_string(i) + ")";
            EXPECT_FALSE(s.shown(next.c_str())) << "only its own flame";
        }
    }
    // One line per candle: taking the match away adds none.
    EXPECT_EQ(s.lines("info: OnTriggerEnter\n"), 5);
}

TEST(TreatsUnwrapping, TheWrapperDropsTheScissorsLeaveAndThePackageCanBeDragged) {
    Table s;
    EXPECT_FALSE(s.has_drag("floor"));
    s.put("scissor", "collide");
    s.away("scissor");
    EXPECT_EQ(s.lines("info: OnTriggerEnter1\n"), 1);
    EXPECT_FALSE(s.collider_on("floorwrap"));
    // The steps are looked at in turn. The wrapper is out of view and the package draggable by 1.6
    // s; the scissors are checked 1.1 s later, at 2.7 s.
    s.seconds(1.6);
    EXPECT_LT(s.object("floorwrap").transform().position().y, -5.5f) << "dropped out of view";
    EXPECT_TRUE(s.has_drag("floor"));
    EXPECT_FALSE(s.collider_on("collide"));
    EXPECT_EQ(s.object("floorwrap").transform().parent(), &s.object("bg"));
    s.seconds(1.1);
    EXPECT_LT(s.object("scissor").transform().position().y, -5.5f);
    EXPECT_FALSE(s.has_drag("sugar")) << "the other packages keep their wrappers";
}

TEST(TreatsDough, TheBaseSettlesUnderTheRollerWhichWakes) {
    Table s;
    EXPECT_FALSE(s.object("roller").get<SpriteButton>()->enabled());
    // The colliders go off and the roller wakes at the contact, while the base's slide to its
    // place is checked 1.1 s later.
    s.put("dough_base", "collidedough");
    EXPECT_FALSE(s.collider_on("collidedough"));
    EXPECT_FALSE(s.collider_on("dough_base"));
    EXPECT_TRUE(s.object("roller").get<SpriteButton>()->enabled());
    EXPECT_TRUE(s.shown("hand"));
    s.seconds(1.1);
    EXPECT_NEAR(s.local("dough_base").x, 1.97f, 1e-3);
    EXPECT_NEAR(s.local("dough_base").y, -1.29f, 1e-3);
}

TEST(TreatsFruitAndPens, AFruitVanishesAtOnceAndAPenStopsAndDraws) {
    Table s;
    s.put("fruit cherry", "collider_cake_setting");
    s.world().step(1.0 / 60);
    EXPECT_TRUE(s.gone("fruit cherry"));

    // Something that is not a pen is left alone.
    s.put("match", "collider_55");
    // Longer than the 0.35 s in which a pen goes through its steps below, so a late reaction would
    // show.
    s.seconds(0.4);
    EXPECT_TRUE(s.has_drag("match"));
    EXPECT_TRUE(s.collider_on("match"));
    s.away("match");

    s.put("pen 2", "collider_55");
    // The pen changes in stages, and the samples lie between them: at 0.15 s the drag is gone, at
    // 0.25 s the collider too with the animation still off, and at 0.35 s the animation runs.
    s.seconds(0.15);
    EXPECT_FALSE(s.has_drag("pen 2"));
    EXPECT_TRUE(s.collider_on("pen 2"));
    s.seconds(0.1);
    EXPECT_FALSE(s.collider_on("pen 2"));
    EXPECT_FALSE(s.anim_on("pen 2"));
    s.seconds(0.1);
    EXPECT_TRUE(s.anim_on("pen 2")) << "0.3 s after the contact";
}

}  // namespace

// The counts stay through one visit, but the menu's door opens a fresh table: a
// second visit can finish the eggs and the bed puzzle again.
TEST(TreatsDoor, EachVisitFromTheMenuStartsTheEggsAndThePuzzleAgain) {
    GameManager::reset_for_new_run();
    crumb::testing::ShippedScene menu("MainScene11");
    ASSERT_TRUE(menu.opened) << menu.out.str();
    menu.seconds(0.5);
    GameManager& gm = GameManager::Instance();
    // The counts as a finished visit leaves them: the third egg and, below, the sixth piece
    // already counted.
    gm.eggctr = 3;
    gm.gridctr = 6;
    // The counts are read before the wait for the new scene, so they have to be cleared on the
    // menu's side of the door.
    menu.tap("treats button");
    EXPECT_EQ(gm.eggctr, 0);
    EXPECT_EQ(gm.gridctr, 0);
    EXPECT_TRUE(menu.until([&] { return menu.world().scene_name() == "TreatsTable"; }, 2));
}

namespace {

// The menu's banner stays on the table at the top left: 320 by 50 of the
// window's 1200 by 800 at its scale, the world from x -7.5 to about -1.1 and
// from y 4 up. A thing to drag under it could not be seen or picked up.
TEST(TreatsLayout, NothingToDragLiesUnderTheMenusBanner) {
    Table s;
    int draggables = 0;
    for (GameObject* o : s.world().objects()) {
        if (!o->get<Drag>() || !o->get<BoxCollider>()) continue;
        ++draggables;
        float left = 1e9f, top = -1e9f;
        // The outline is in world coordinates, so turned or scaled objects are measured as they
        // appear. The start values lie far beyond the table, so the first point replaces them.
        for (Vec2 p : o->get<BoxCollider>()->world_outline()) {
            left = std::min(left, p.x);
            top = std::max(top, p.y);
        }
        // The banner sits in a corner, so two edges decide: a box reaches under it when its left
        // edge is left of -1.1 and its top is above 4. A box from x -3 to 0 with its top at 4.5
        // fails.
        EXPECT_FALSE(left < -1.1f && top > 4.0f) << o->name() << " is under the banner";
    }
    // Without this the loop would also pass on a table where it found nothing to check.
    EXPECT_GT(draggables, 10);
}

}  // namespace
