// The bowl trigger of the ingredients scene (collider1): the order of its cases,
// the counting trigger, the chain of buttons the pours switch on, the two scoops
// of baking powder and the eggs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/register_scripts.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/toolkit/drag.hpp"

using namespace crumb;

namespace {

// EachIngredientWakesTheNextButton walks this whole list after every pour, so a button that a case
// switches on must be named here for a wrong wake-up to be noticed.
const char* const kButtons[] = {"flour_button",   "butter_button", "sugar_button",
                                "salt_button",    "baking_button", "ginger_button",
                                "vanilla_button", "eggs_button",   "butter2"};
// These get a renderer that starts switched off, so a picture found shown in a test was switched
// on by a case or by the test itself.
const char* const kPictures[] = {"indicator1",
                                 "indicator2",
                                 "indicator3",
                                 "milkBottle",
                                 "milk-splash",
                                 "sugar_pot1",
                                 "salt_pot1",
                                 "ginger_bag1",
                                 "vanillaBottle",
                                 "egg_bowl",
                                 "egg_broken",
                                 "egg_placed",
                                 "egg_placed2",
                                 "egg_placed3",
                                 "7 (1)",
                                 "1",
                                 "2",
                                 "3",
                                 "4",
                                 "5",
                                 "6",
                                 "7"};
// These start at zero x and y scale, and a pour is checked by the scale its layer has reached: 1
// for most ingredients, 0.7 for each scoop of soda.
const char* const kLayers[] = {"milk_layer",   "flour_layer", "sugar_layer", "salt_layer",
                               "ginger_layer", "vanila",      "soda1",       "soda2"};
// Bare objects without renderers or colliders, needed for their transforms. "bakingPowder" also
// becomes the spoon's parent and "flour_bag1" the double that the script holds.
const char* const kMovers[] = {"cap",  "grid_buttons", "grid_buttons2", "butter_plate",
                               "Eggs", "next",         "flour_bag1",    "bakingPowder"};

// A trigger of the given name with everything its cases name around it; the
// hidden pictures start hidden and the buttons start switched off, as in the scene.
struct BowlRig : crumb::testing::EngineFixture {
    explicit BowlRig(const std::string& trigger_name = "collider_Add_Ingredients") {
        register_game_scripts(registry);  // the trigger case tables
        // GameManager is shared by the whole test program, so counts left by an earlier rig would
        // make the first egg or scoop here look like a later one.
        GameManager::reset_for_new_run();
        // The tests count "sound:" and "particle:" lines in the log, which depends on these two
        // traces being on.
        log.enable_traces("sound,particle");
        for (const char* s : {"dragging", "cracking_sound", "particle", "particle2"})
            world.create_object(s).add<AudioSource>();
        for (const char* p :
             {"CompleteParticle", "Spiral_02.1.2 Fairydust2", "milk_particle", "flour_particle",
              "sugar_particle", "salt_particle", "ginger_particle", "vanilla_particle"})
            world.create_object(p).add<ParticleSystem>();
        for (const char* b : kButtons) {
            GameObject& o = world.create_object(b);
            o.add<BoxCollider>()->set_enabled(false);
            o.add<Animator>()->set_enabled(false);
        }
        for (const char* p : kPictures)
            world.create_object(p).add<SpriteRenderer>()->set_enabled(false);
        for (const char* l : kLayers) {
            GameObject& o = world.create_object(l);
            o.add<SpriteRenderer>();
            o.transform().set_local_scale({0, 0, 1});
        }
        for (const char* m : kMovers) world.create_object(m);
        bowl_object = &world.create_object("bowl");
        bowl_object->transform().set_position({-1, -2, 0});
        // The box must already exist from the loop above. As its child, the spoon is later checked
        // in coordinates relative to the box.
        GameObject* box = world.find("bakingPowder");
        spoon = &world.create_object("banking_spoon", box);
        spoon->add<SpriteRenderer>();
        spoon->add<BoxCollider>();
        spoon->add<Animator>();
        world.add_script<Drag>(*spoon);
        world.create_object("spoon_soda", spoon).transform().set_local_scale({1, 1, 1});
        // Well outside the trigger, whose volume is 4 by 2 around the origin, so that a later drop
        // is an entry.
        spoon->transform().set_position({20, 0, 0});

        trigger = &world.create_object(trigger_name);
        auto* volume = trigger->add<BoxCollider>();
        volume->is_trigger = true;
        volume->size = {4, 2};
        bowl = world.add_script<collider1>(*trigger);
        // Looked up while it is still active. Once it is switched off, the tests reach it through
        // find_any.
        GameObject* flour_double = world.find("flour_bag1");
        flour_double->set_active(false);
        bowl->flour = flour_double;
        seconds(0.2);  // past the start routine's line
    }

    // Makes an ingredient that waits outside the trigger with its collider, animator and Drag in
    // place, so a test can see which of them a case takes away. The name may repeat that of a rig
    // object, so keep the returned reference rather than looking the item up again.
    GameObject& item(const std::string& name, const std::string& tag = "Untagged") {
        GameObject& o = world.create_object(name);
        o.set_tag(tag);
        o.transform().set_position({20, 0, 0});
        o.add<SpriteRenderer>();
        o.add<BoxCollider>();
        o.add<Animator>();
        world.add_script<Drag>(o);
        return o;
    }
    // Puts the item into the trigger; its routine starts in the next frame, whose
    // time is returned.
    double drop(GameObject& o) {
        // The position is a world position, so this also works for the spoon, which has a parent.
        // The object must have been outside the trigger before, or there is no entry to react to.
        o.transform().set_position(trigger->transform().position());
        frames(1);
        return world.time();
    }
    // Runs up to an absolute world time that still lies ahead. Measuring every check from the drop
    // keeps the rounding of earlier waits from adding up.
    void until(double t) { seconds(t - world.time()); }

    // The name must exist, because the result of the lookup is used unchecked; the same holds for
    // live and scale.
    bool shown(const char* name) { return world.find_any(name)->get<SpriteRenderer>()->enabled(); }
    // A button counts as live only with both collider and animator on, so a false result can still
    // mean that one of them is on.
    bool live(const char* name) {
        GameObject* o = world.find_any(name);
        return o->get<BoxCollider>()->enabled() && o->get<Animator>()->enabled();
    }
    float scale(const char* name) { return world.find_any(name)->transform().local_scale().x; }
    // Time stamp of the first log line containing the text, or -1.
    double time_of(const std::string& needle) const {
        std::string s = text();
        // The match lies inside a line, so rfind goes back to the nearest bracket before it and
        // stod reads the number there, stopping at the first character that is not part of it. For
        // a line beginning "[8.25" the result is 8.25. Text with a bracket of its own ahead of the
        // match would break this.
        auto p = s.find(needle);
        if (p == std::string::npos) return -1;
        return std::stod(s.substr(s.rfind('[', p) + 1));
    }
    int celebrations() { return count("particle: play CompleteParticle"); }

    GameObject* trigger = nullptr;
    GameObject* bowl_object = nullptr;
    GameObject* spoon = nullptr;
    // The script on the trigger, while bowl_object is the separate scene object that the butter
    // pieces end up under.
    collider1* bowl = nullptr;
};

// Uses the default trigger name. Tests that need another trigger, or a fresh rig for each table
// row, build a BowlRig themselves under plain TEST.
struct BowlTest : BowlRig, ::testing::Test {};

TEST(BowlTrigger, AnItemMatchingNoCaseOnlyWaits) {
    struct Case {
        const char* trigger;
        const char* item;
        const char* tag;
    };
    const Case cases[] = {
        {"collider_Add_Ingredients", "spoon", "Untagged"},
        {"collider_Add_Ingredients", "Eggs", "fruit"},  // a name the bowl only moves
        {"mixtureMachine", "Milk1", "eggs"},            // an ingredient, but not at the bowl
    };
    for (const Case& c : cases) {
        BowlRig t(c.trigger);
        GameObject& o = t.item(c.item, c.tag);
        // The whole log is compared, so a single extra line of any kind fails the row. The
        // constructor has already run past the line written at start-up.
        std::string before = t.text();
        t.drop(o);
        t.seconds(0.2);
        EXPECT_EQ(t.text(), before) << c.trigger << " / " << c.item;
        // The routine has ended by now, not merely paused, so nothing can still happen to the item
        // later.
        EXPECT_EQ(t.world.scheduler().count(t.bowl->id(), "OnTriggerEnter2D"), 0);
        EXPECT_TRUE(o.get<BoxCollider>()->enabled());
        EXPECT_NE(o.get<Drag>(), nullptr);
        EXPECT_EQ(GameManager::Instance().thingsCount, 0);
    }
}

// The milk case runs to its end before the egg case's condition is even looked at:
// the tag is read when the milk is done, not when the bottle came in.
TEST(BowlTrigger, EachCaseIsTestedWhenThePreviousOneHasRun) {
    struct Case {
        const char* tag_at_drop;
        const char* tag_during_milk;
        bool egg_runs;
    };
    // The rows differ in the tag at the drop and the tag during the milk. The last one enters
    // untagged and still runs the egg case, because only the later tag matters.
    const Case cases[] = {
        {"eggs", "eggs", true}, {"eggs", "Untagged", false}, {"Untagged", "eggs", true}};
    for (const Case& c : cases) {
        BowlRig t;
        GameObject& bottle = t.item("Milk1", c.tag_at_drop);
        double entry = t.drop(bottle);
        // Four seconds is the middle of the milk case, which ends at 8.0, so the tag changes after
        // the routine has begun and before the egg condition is read.
        t.until(entry + 4);
        bottle.set_tag(c.tag_during_milk);
        t.until(entry + 12);
        // time_of gives the first celebration, which is the milk's even in the rows where the egg
        // case celebrates afterwards.
        double milk_done = t.time_of("particle: play CompleteParticle");
        EXPECT_NEAR(milk_done, entry + 8.0, 0.02) << c.tag_during_milk;
        EXPECT_TRUE(t.live("flour_button"));
        double crack = t.time_of("sound: play cracking_sound");
        if (c.egg_runs) {
            EXPECT_NEAR(crack, milk_done + 0.4, 0.02);
            EXPECT_TRUE(t.shown("egg_placed"));
        } else {
            // The -1 is time_of's answer for text that is not in the log: no egg was cracked.
            EXPECT_EQ(crack, -1);
        }
    }
}

// Each pour switches on exactly the next button, once its steps are done.
TEST(BowlTrigger, EachIngredientWakesTheNextButton) {
    struct Case {
        const char* item;
        const char* next;
        double after;  // seconds from the drop
        const char* layer;
    };
    // The times are those at which the next button goes live, counted from the drop. The butter
    // rows have no layer, since the pieces themselves go into the bowl.
    const Case cases[] = {
        {"Milk1", "flour_button", 8.0, "milk_layer"},
        {"flour_bag", "butter_button", 7.6, "flour_layer"},
        {"butter1", "butter2", 0.4, nullptr},
        {"butter2", "sugar_button", 1.4, nullptr},
        {"sugar_pot", "salt_button", 4.5, "sugar_layer"},
        {"salt_pot", "baking_button", 4.5, "salt_layer"},
        {"ginger_bag", "vanilla_button", 7.6, "ginger_layer"},
        {"vanilla1", "eggs_button", 8.0, "vanila"},
    };
    for (const Case& c : cases) {
        BowlRig t;
        GameObject& o = t.item(c.item);
        double entry = t.drop(o);
        // Two looks bracket the wake-up. For milk, no button may be live at 7.95 s and only
        // flour_button at 8.05 s, so a pour that is early, late or wakes a second button fails.
        t.until(entry + c.after - 0.05);
        for (const char* b : kButtons) EXPECT_FALSE(t.live(b)) << c.item << " woke " << b;
        t.until(entry + c.after + 0.05);
        for (const char* b : kButtons)
            EXPECT_EQ(t.live(b), b == std::string(c.next)) << c.item << ": " << b;
        EXPECT_FALSE(o.get<BoxCollider>()->enabled()) << c.item;
        if (c.layer) {
            EXPECT_FLOAT_EQ(t.scale(c.layer), 1) << c.layer;
        }
    }
}

// The bags change places between 0.25 and 0.35 s after the drop: the double is switched on through
// the script's flour pointer and the dragged bag's renderer goes off, so only one of them is seen.
TEST_F(BowlTest, FlourSwitchesOnTheDoubleTheBowlHolds) {
    GameObject* double_bag = world.find_any("flour_bag1");
    GameObject& bag = item("flour_bag");
    double entry = drop(bag);
    until(entry + 0.25);
    EXPECT_FALSE(double_bag->active_self());
    until(entry + 0.35);
    EXPECT_TRUE(double_bag->active_self());
    EXPECT_FALSE(bag.get<SpriteRenderer>()->enabled());
}

// The piece becomes a child of the bowl, so its resting place is read relative to the bowl. With
// the bowl at (-1, -2), the local (-0.64, 0.64) is (-1.64, -1.36) in the world. Its Drag is gone,
// so it cannot be pulled out again.
TEST_F(BowlTest, ButterPiecesDropIntoTheBowl) {
    GameObject& first = item("butter1");
    double entry = drop(first);
    until(entry + 3);
    EXPECT_EQ(first.transform().parent(), bowl_object);
    Vec3 rest = first.transform().local_position();
    EXPECT_NEAR(rest.x, -0.64f, 1e-4);
    EXPECT_NEAR(rest.y, 0.64f, 1e-4);
    EXPECT_EQ(first.get<Drag>(), nullptr);
}

TEST(CountingTrigger, CountsEverythingAndHidesOnlyTheNumberedPictures) {
    struct Case {
        const char* item;
        bool numbered;
    };
    const Case cases[] = {{"3", true}, {"7", true}, {"8", false}, {"spoon", false}};
    for (const Case& c : cases) {
        BowlRig t("collider_Ingredients");
        // Looked up before the item of the same name is made, so this is the rig's picture. "8"
        // and "spoon" have none, hence the null check. It is switched on first so that hiding it
        // can be observed.
        GameObject* picture = t.world.find_any(c.item);
        if (picture) picture->get<SpriteRenderer>()->set_enabled(true);
        double entry = t.drop(t.item(c.item));
        t.until(entry + 0.15);
        EXPECT_EQ(GameManager::Instance().thingsCount, 1) << c.item;
        EXPECT_EQ(t.celebrations(), 1);
        // The same picture "7 (1)" appears for any numbered item, not only for "7".
        EXPECT_EQ(t.shown("7 (1)"), c.numbered) << c.item;
        if (c.numbered) {
            EXPECT_FALSE(t.shown(c.item)) << c.item;
        }
    }
}

TEST(CountingTrigger, TheSeventhItemBringsNextOnceAndParksTheCountAtFifty) {
    BowlRig t("collider_Ingredients");
    GameObject* next = t.world.find("next");
    std::vector<GameObject*> things;
    for (int i = 0; i < 9; ++i) things.push_back(&t.item("thing " + std::to_string(i)));
    for (int i = 0; i < 6; ++i) {
        t.drop(*things[i]);
        t.seconds(0.2);
    }
    EXPECT_EQ(GameManager::Instance().thingsCount, 6);
    EXPECT_EQ(t.world.tweens().count(*next), 0);

    // The count reaches 7 in the frame its routine runs, after that frame's
    // updates: the button is asked for in the frame after.
    t.drop(*things[6]);
    while (GameManager::Instance().thingsCount != 7) t.frames(1);
    EXPECT_EQ(t.world.tweens().count(*next), 0);
    t.frames(1);
    // The jump from 7 to 50 is what makes this happen once: the count only goes up from here, so
    // it cannot be 7 again. The two further items below take it to 52.
    EXPECT_EQ(GameManager::Instance().thingsCount, 50);
    EXPECT_EQ(t.world.tweens().count(*next), 1);
    t.seconds(1.1);
    EXPECT_FLOAT_EQ(next->transform().position().x, 3.78f);

    // Moved off its resting place so that a second slide, if one started, would show in the
    // position at the end.
    next->transform().set_position({0, 0, 0});
    t.drop(*things[7]);
    t.drop(*things[8]);
    t.seconds(2);
    EXPECT_EQ(GameManager::Instance().thingsCount, 52);
    EXPECT_EQ(t.world.tweens().count(*next), 0);
    EXPECT_FLOAT_EQ(next->transform().position().x, 0);
}

TEST_F(BowlTest, TwoScoopsOfBakingPowderThenOnlyCelebrations) {
    GameManager& gm = GameManager::Instance();
    Vec3 rest{1.03f, -1.64f, 0};

    double entry = drop(*spoon);
    // The first scoop ends between these two looks, at about 3.7 s. Until then the collider stays
    // off, so the spoon cannot be dropped again in the middle of a scoop.
    until(entry + 3.65);
    EXPECT_FALSE(spoon->get<BoxCollider>()->enabled());
    until(entry + 3.75);
    EXPECT_EQ(gm.baking_count, 1);
    EXPECT_TRUE(live("banking_spoon"));
    EXPECT_FLOAT_EQ(scale("soda1"), 0.7f);
    EXPECT_FLOAT_EQ(scale("soda2"), 0);
    EXPECT_FLOAT_EQ(scale("spoon_soda"), 0);
    EXPECT_NEAR(spoon->transform().local_position().x, rest.x, 1e-4);
    EXPECT_NE(spoon->get<Drag>(), nullptr) << "the spoon is dragged a second time";

    // The spoon rests at y -1.64, below the trigger's volume, so putting it back is a new entry.
    // With the count at 1 this drop runs the second scoop.
    entry = drop(*spoon);
    until(entry + 3.75);
    // The second scoop leaves the count at 1, so the count alone would allow the same scoop again.
    // The collider staying off is what rules out a third.
    EXPECT_EQ(gm.baking_count, 1);
    EXPECT_FLOAT_EQ(scale("soda2"), 0.7f);
    EXPECT_TRUE(live("ginger_button"));
    EXPECT_FALSE(spoon->get<BoxCollider>()->enabled()) << "no third scoop";
    seconds(2);
    EXPECT_NEAR(world.find("bakingPowder")->transform().local_position().x, 6, 1e-4);

    // Should the spoon come again with a count that is neither 0 nor 1, the bowl
    // only celebrates.
    gm.baking_count = 2;
    // The second scoop left the collider off, so it is switched on by hand. The frame spent far
    // away lets the engine see the spoon outside before it enters again.
    spoon->get<BoxCollider>()->set_enabled(true);
    spoon->transform().set_position({20, 0, 0});
    frames(1);
    int before = celebrations();
    entry = drop(*spoon);
    seconds(3);
    EXPECT_EQ(celebrations(), before + 1);
    // No movement was started on the spoon, so neither scoop ran; the unchanged layers and count
    // below say the same.
    EXPECT_EQ(world.tweens().count(*spoon), 0);
    EXPECT_FLOAT_EQ(scale("soda1"), 0.7f);
    EXPECT_FLOAT_EQ(scale("soda2"), 0.7f);
    EXPECT_EQ(gm.baking_count, 2);
}

TEST_F(BowlTest, ThreeEggsOneByOneThenTheTrayLeavesAndNextComes) {
    const char* placed[] = {"egg_placed", "egg_placed2", "egg_placed3"};
    for (int i = 0; i < 3; ++i) {
        GameObject& e = item("egg (" + std::to_string(i + 1) + ")", "eggs");
        double entry = drop(e);
        until(entry + 0.75);
        EXPECT_FALSE(shown(placed[i]));
        until(entry + 0.85);
        // Pictures from earlier eggs stay on: after the second egg (i = 1) the first two are shown
        // and the third is not.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(shown(placed[k]), k <= i) << i << " " << k;
        EXPECT_FALSE(e.get<SpriteRenderer>()->enabled());
        // Holds for the third egg too: at 0.85 s its picture is up but the tray has not begun to
        // leave. That starts within the half second that follows.
        EXPECT_EQ(world.tweens().count(*world.find("Eggs")), 0);
        seconds(0.5);
    }
    EXPECT_EQ(world.tweens().count(*world.find("Eggs")), 1);
    EXPECT_EQ(world.tweens().count(*world.find("next")), 1);
    seconds(2.5);
    EXPECT_FLOAT_EQ(world.find("Eggs")->transform().local_position().x, 10);
    EXPECT_FLOAT_EQ(world.find("next")->transform().local_position().x, 388);
    EXPECT_EQ(GameManager::Instance().eggs_count, 3);

    // A fourth egg cracks and celebrates, and shows nothing more.
    int before = celebrations();
    // Hidden by hand, because a fourth egg that wrongly showed the first place again could not be
    // noticed with the picture already on.
    world.find("egg_placed")->get<SpriteRenderer>()->set_enabled(false);
    double entry = drop(item("egg (4)", "eggs"));
    until(entry + 2);
    EXPECT_EQ(GameManager::Instance().eggs_count, 4);
    EXPECT_EQ(count("sound: play cracking_sound"), 4);
    EXPECT_EQ(celebrations(), before + 1);
    EXPECT_FALSE(shown("egg_placed"));
    EXPECT_EQ(world.tweens().count(*world.find("Eggs")), 0);
}

// Three eggs dropped a tenth of a second apart: their waits overlap, and each
// still lands in the place of its own drop.
TEST_F(BowlTest, EggsInQuickSuccessionLandInDropOrder) {
    const char* placed[] = {"egg_placed", "egg_placed2", "egg_placed3"};
    double entries[3];
    for (int i = 0; i < 3; ++i) {
        entries[i] = drop(item("egg (" + std::to_string(i + 1) + ")", "eggs"));
        // The drop has already used one frame of a sixtieth, so this wait completes the tenth of a
        // second between two eggs.
        seconds(0.1 - 1.0 / 60);
    }
    for (int i = 0; i < 3; ++i) {
        // The drops come at about 0, 0.1 and 0.2 s and the pictures 0.8 s after each. Looking at
        // 0.85, 0.95 and 1.05 s falls between one landing and the next, so pictures shown together
        // or out of order are caught.
        until(entries[i] + 0.85);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(shown(placed[k]), k <= i) << "egg " << i << ", picture " << k;
    }
    seconds(3);
    EXPECT_EQ(world.tweens().count(*world.find("Eggs")), 0);
    EXPECT_FLOAT_EQ(world.find("Eggs")->transform().local_position().x, 10);
    EXPECT_EQ(count("sound: play cracking_sound"), 3);
}

TEST(BowlStart, WritesTheFirstMixingLayerOfTheFruit) {
    struct Case {
        int fruit;
        const char* line;
    };
    // The layer is three times the fruit's number: 4 gives 12 and 9 gives 27. Fruits outside 0 to
    // 9 give 0. The newline closes the number, so a longer one starting with the same digits does
    // not match.
    const Case cases[] = {{0, "info: count_layers  0\n"},
                          {4, "info: count_layers  12\n"},
                          {9, "info: count_layers  27\n"},
                          {10, "info: count_layers  0\n"},
                          {-1, "info: count_layers  0\n"}};
    for (const Case& c : cases) {
        // A plain fixture, because BowlRig's constructor already runs past the moment this line is
        // written. The fruit is chosen after the reset and before any frame, so the start routine
        // sees it.
        crumb::testing::EngineFixture t;
        GameManager::reset_for_new_run();
        GameManager::Instance().selected_fruit = c.fruit;
        t.world.add_script<collider1>(t.world.create_object("collider_Add_Ingredients"));
        t.seconds(0.1);
        // Nothing is written up to 0.1 s and exactly one line by 0.15 s, which pins down the start
        // routine's short wait.
        EXPECT_EQ(t.count("count_layers"), 0);
        t.seconds(0.05);
        EXPECT_EQ(t.count(c.line), 1) << c.fruit << "\n" << t.text();
    }
}

}  // namespace
