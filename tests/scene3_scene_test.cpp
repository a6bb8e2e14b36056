// The ingredients scene script (scene3) on its twelve objects: the start-up steps
// of every copy, the ingredient buttons, the caps, and the way out.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine_fixture.hpp"
#include "game/scenes/batter/scene3/scene3.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/toolkit/drag.hpp"

using namespace crumb;

namespace {

// The start-up steps put one chosen sprite on each of these five objects, so the picture test
// checks them all rather than a sample.
const char* const kFruitPictures[] = {"Fruit_1", "Fruit_2", "Fruit_3", "Fruit_11", "Fruit_22"};
// Listed in the same order as kButtons: the rig counts y up from -4 for both lists, so a button
// and its container share a row. Keep the two lists in step when adding an ingredient.
const char* const kContainers[] = {"Milk1",      "flour_bag", "butter",
                                   "sugar_pot",  "salt_pot",  "bakingPowder",
                                   "ginger_bag", "vanilla1",  "Eggs"};
const char* const kButtons[] = {"milk_button",   "flour_button",   "butter_button",
                                "sugar_button",  "salt_button",    "baking_button",
                                "ginger_button", "vanilla_button", "eggs_button"};

// The scene script on the controller, the nine buttons and the two caps, with
// what it names around it. The counters hold what an earlier visit left.
struct SceneRig : crumb::testing::EngineFixture {
    // Builds the objects but runs no frame. The scripts' start-up steps wait for the test's first
    // frame, which lets a test change traces or objects beforehand.
    explicit SceneRig(int fruit = 4) {
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        GameManager& gm = GameManager::Instance();
        gm.selected_fruit = fruit;
        // Deliberately not zero: the start test expects 0 for both counters after one frame, which
        // would prove nothing if they began there.
        gm.eggs_count = 3;
        gm.baking_count = 1;
        log.enable_traces("sound,particle");
        for (const char* s : {"click", "click4", "particle", "put flour (1)", "add yogurt (1)",
                              "add egg in bowl (1)"})
            world.create_object(s).add<AudioSource>();
        for (const char* p : {"GudTemp1", "CompleteParticle"})
            world.create_object(p).add<ParticleSystem>();
        world.create_object("indicator1").add<SpriteRenderer>()->set_enabled(false);
        // All five share one sprite, so a test can tell an untouched picture by comparing its
        // pointer with &drawn.
        for (const char* f : kFruitPictures)
            world.create_object(f).add<SpriteRenderer>()->sprite = &drawn;
        world.create_object("grid_buttons").transform().set_position({-3.69f, 0, 0});
        world.create_object("main 1").transform().set_position({3, 0, 0});
        float y = -4;
        for (const char* c : kContainers) {
            GameObject& o = world.create_object(c);
            o.transform().set_position({10, y++, 0});
            o.add<BoxCollider>();
            o.add<Animator>();
        }
        // The capped bottles begin with collider and animator off. The cap tests watch for both to
        // come on, which is what live() reports.
        for (const char* bottle : {"Milk1", "vanilla1"}) {
            GameObject* o = world.find(bottle);
            o->get<BoxCollider>()->set_enabled(false);
            o->get<Animator>()->set_enabled(false);
        }
        y = -4;
        for (const char* b : kButtons) {
            GameObject& o = world.create_object(b);
            o.transform().set_position({-6.4f, y++, 0});
            o.add<BoxCollider>();
            o.add<Animator>();
            world.add_script<scene3>(o);
        }
        // The caps are children of their bottles, so the containers must exist by now for cap() to
        // find a parent.
        cap("cap", "Milk1");
        cap("cap_vanilla", "vanilla1");
        for (int i = 0; i < 10; ++i) fruits[i].name = "fruit " + std::to_string(i);
        controller = world.add_script<scene3>(world.create_object("scene controller"));
        // Only the controller gets the ten sprites; the other eleven copies keep an empty
        // array_fruits. Filling it after add_script is early enough because no frame has run yet.
        for (Sprite& s : fruits) controller->array_fruits.push_back(&s);
    }
    void cap(const char* name, const char* bottle) {
        GameObject& o = world.create_object(name, world.find(bottle));
        o.transform().set_local_position({0, 1, 0});
        o.add<SpriteRenderer>();
        o.add<BoxCollider>();
        world.add_script<Drag>(o);
        world.add_script<scene3>(o);
    }
    // A tap as the child makes it: down on the object in one frame, up in the next.
    void tap(const char* name) {
        GameObject* o = world.find(name);
        // The pointer works in screen coordinates. The point is taken once, so press and release
        // land on the same spot even if the press sets the object moving.
        Vec3 at = world.main_camera().world_to_screen(o->transform().position());
        world.set_pointer({at, true, true, false});
        frames(1);
        world.set_pointer({at, false, false, true});
        frames(1);
        // Clears the release without running a frame, so later frames do not see it again. A tap
        // therefore costs exactly two frames, which the timing tests subtract from.
        world.set_pointer({at, false, false, false});
    }
    bool live(const char* name) {
        // The object needs both components; the caps have no Animator, so ask this of bottles and
        // buttons, not of caps.
        GameObject* o = world.find(name);
        return o->get<BoxCollider>()->enabled() && o->get<Animator>()->enabled();
    }
    // Time stamp of the first log line at or after `from` containing the text, or -1.
    double time_of(const std::string& needle, std::size_t from = 0) const {
        std::string s = text();
        auto p = s.find(needle, from);
        if (p == std::string::npos) return -1;
        // Searches back from the match to the bracket that opens its stamp. For a line such as
        // "[0.117] particle: play GudTemp1", stod starts after the bracket, stops at the closing
        // one and gives 0.117.
        return std::stod(s.substr(s.rfind('[', p) + 1));
    }
    // The log lines of one kind written since `from`, without their time stamps.
    std::string lines_since(std::size_t from, const std::string& kind) const {
        std::string s = text().substr(from), out;
        // Each piece runs from the match through its newline, which drops the stamp before it and
        // lets callers compare several lines, in order, as one string.
        for (std::size_t p = s.find(kind); p != std::string::npos; p = s.find(kind, p + 1))
            out += s.substr(p, s.find('\n', p) + 1 - p);
        return out;
    }

    Sprite drawn{"fruit_apple", "", 1, 1};
    std::array<Sprite, 10> fruits;
    scene3* controller = nullptr;
};

TEST(Scene3Start, EveryCopyStartsAndTheFacilityDropsTheRepeatedBarMoves) {
    SceneRig t;
    // Tween traces are needed to count move_to lines, and must be on before the first frame, when
    // the moves are requested.
    t.log.enable_traces("sound,particle,tween");
    t.frames(1);
    GameObject* bar = t.world.find("grid_buttons");
    int copies = 0;
    for (GameObject* o : t.world.objects()) copies += o->get<scene3>() ? 1 : 0;
    EXPECT_EQ(copies, 12);
    EXPECT_EQ(t.count("move_to grid_buttons"), 1) << "one move started for twelve requests";
    EXPECT_EQ(t.world.tweens().count(*bar), 1);
    EXPECT_EQ(GameManager::Instance().eggs_count, 0);
    EXPECT_EQ(GameManager::Instance().baking_count, 0);
    // 3.45 units at 5 a second.
    t.seconds(0.66);
    // The move takes 3.45 / 5 = 0.69 s. About 0.68 s has passed here, first frame included, so the
    // bar is just short; the next 0.05 s carries it past the end.
    EXPECT_LT(bar->transform().position().x, -0.24f);
    t.seconds(0.05);
    EXPECT_FLOAT_EQ(bar->transform().position().x, -0.24f);
    // The other repeated steps simply happen again: twelve bursts at 0.1 s.
    EXPECT_EQ(t.count("particle: play GudTemp1"), 12);
    // The wait of 0.1 s starts in the first frame, hence the added 1/60. The tolerance is a little
    // over one frame.
    EXPECT_NEAR(t.time_of("particle: play GudTemp1"), 0.1 + 1.0 / 60, 0.02);
    EXPECT_EQ(t.count("warning"), 0) << t.text();
}

TEST(Scene3Start, TheFruitPicturesShowTheChosenFruit) {
    struct Case {
        int fruit;
        int picture;  // index into the array, or -1: the scene's own picture stays
    };
    // 0 and 9 are the ends of the ten-sprite list; 10 and -1 lie just outside it and must leave
    // the pictures alone.
    for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{9, 9}, Case{10, -1}, Case{-1, -1}}) {
        SceneRig t(c.fruit);
        t.frames(1);
        const Sprite* expected = c.picture < 0 ? &t.drawn : &t.fruits[c.picture];
        for (const char* f : kFruitPictures)
            EXPECT_EQ(t.world.find(f)->get<SpriteRenderer>()->sprite, expected)
                << c.fruit << " " << f;
        // A bad choice is reported once in total, not once for each of the twelve copies.
        EXPECT_EQ(t.count("warning: array_fruits"), c.picture < 0 ? 1 : 0) << t.text();
    }
}

TEST(Scene3Press, EachButtonBringsItsContainerOnce) {
    struct Case {
        const char* button;
        const char* extra_sound;
        const char* container;
        float x;
        bool hint;
    };
    const Case cases[] = {
        {"milk_button", nullptr, "Milk1", 3.82f, true},
        {"flour_button", "put flour (1)", "flour_bag", 3.85f, true},
        {"butter_button", "add yogurt (1)", "butter", 0, true},
        {"sugar_button", nullptr, "sugar_pot", 3.73f, true},
        {"salt_button", nullptr, "salt_pot", 3.87f, true},
        {"baking_button", nullptr, "bakingPowder", 2.86f, true},
        {"ginger_button", nullptr, "ginger_bag", 4, true},
        {"vanilla_button", nullptr, "vanilla1", 4.03f, true},
        {"eggs_button", "add egg in bowl (1)", "Eggs", 5.09f, false},
    };
    for (const Case& c : cases) {
        SceneRig t;
        t.seconds(0.5);
        // The length of this snapshot marks where the press begins in the log, past the twelve
        // start-up bursts that came at 0.1 s.
        std::string before = t.text();
        t.tap(c.button);
        // The tap ran two frames, and the press was handled in the first, one frame before the
        // present time.
        double pressed = t.world.time() - 1.0 / 60;
        std::string expected =
            c.extra_sound ? std::string("sound: play ") + c.extra_sound + "\n" : "";
        // Compares the full run of sound lines, so a missing, additional or reordered sound fails.
        // The ingredient's own sound comes before the click.
        EXPECT_EQ(t.lines_since(before.size(), "sound: "), expected + "sound: play click\n")
            << c.button;
        EXPECT_FALSE(t.world.find(c.button)->get<BoxCollider>()->enabled()) << c.button;
        EXPECT_FALSE(t.world.find(c.button)->get<Animator>()->enabled()) << c.button;
        EXPECT_EQ(t.world.find("indicator1")->get<SpriteRenderer>()->enabled(), c.hint) << c.button;
        t.seconds(1.1);
        EXPECT_FLOAT_EQ(t.world.find(c.container)->transform().position().x, c.x) << c.button;
        // Twelve bursts from the start-up steps plus the one that follows the press by a second.
        EXPECT_EQ(t.count("particle: play GudTemp1"), 13) << c.button;
        EXPECT_NEAR(t.time_of("particle: play GudTemp1", before.size()), pressed + 1, 0.02);
        // A second tap finds the button switched off.
        t.tap(c.button);
        EXPECT_EQ(t.count("sound: play click\n"), 1) << c.button;
    }
}

TEST(Scene3Press, ANameTheScriptDoesNotKnowDoesNothing) {
    SceneRig t;
    // The name begins with a real container's name, so a script that matched by prefix would react
    // to it.
    GameObject& stray = t.world.create_object("Milk1 label");
    stray.add<BoxCollider>();
    t.world.add_script<scene3>(stray);
    t.seconds(0.5);
    std::string before = t.text();
    t.tap("Milk1 label");
    t.seconds(1.5);
    // The whole log must be unchanged, and the 1.5 s wait is long enough to catch an effect
    // delayed by a second, as the buttons' burst is.
    EXPECT_EQ(t.text(), before);
    EXPECT_TRUE(stray.get<BoxCollider>()->enabled());
}

// The milk cap leaves after a second and takes half a second to go; only then can
// the bottle be dragged. The vanilla bottle can be dragged as soon as its cap is tapped.
TEST(Scene3Press, TheMilkBottleWaitsForItsCapToGo) {
    SceneRig t;
    t.seconds(0.5);
    // On the picture, where its button slides it: a press off the picture reaches nothing.
    t.world.find("Milk1")->transform().set_position({2, 0, 0});
    t.tap("cap");
    double tapped = t.world.time() - 1.0 / 60;
    GameObject* cap = t.world.find("cap");
    // The cap moves from the bottle to "main 1", so the resting place checked below is local to
    // that object: 6.07 there is 9.07 in the world.
    EXPECT_EQ(cap->transform().parent(), t.world.find("main 1"));
    EXPECT_FALSE(cap->get<BoxCollider>()->enabled());
    EXPECT_EQ(cap->get<Drag>(), nullptr);
    // Waits until a moment counted from the tap, not for a fixed span. The cap is gone at 1 + 0.5
    // = 1.5 s, so the checks fall at 1.45 and 1.55.
    t.seconds(tapped + 1.45 - t.world.time());
    EXPECT_FALSE(t.live("Milk1"));
    t.seconds(0.1);
    EXPECT_TRUE(t.live("Milk1"));
    Vec3 gone = cap->transform().local_position();
    EXPECT_FLOAT_EQ(gone.x, 6.07f);
    EXPECT_FLOAT_EQ(gone.y, -3.52f);
    EXPECT_FALSE(t.live("vanilla1"));
}

TEST(Scene3Press, TheVanillaBottleIsFreeAtOnce) {
    SceneRig t;
    t.seconds(0.5);
    // No ingredient button is pressed here, so the hint is lit by hand to let the test see the
    // cap's tap put it out.
    t.world.find("indicator1")->get<SpriteRenderer>()->set_enabled(true);
    t.world.find("vanilla1")->transform().set_position({2, 0, 0});
    t.tap("cap_vanilla");
    EXPECT_TRUE(t.live("vanilla1"));
    EXPECT_FALSE(t.world.find("indicator1")->get<SpriteRenderer>()->enabled());
    t.seconds(2);
    EXPECT_FLOAT_EQ(t.world.find("cap_vanilla")->transform().local_position().x, 6.07f);
    EXPECT_FALSE(t.live("Milk1")) << "only the milk cap frees the milk";
}

TEST(Scene3Exit, NextStoresTheSceneCountThenOpensTheLoadingScreen) {
    SceneRig t;
    t.seconds(0.5);
    EXPECT_EQ(GameManager::Instance().SceneCount, 0);
    // Called directly, as the rig has no "next" object. No frame runs afterwards, so the checks
    // below see what the call itself did.
    t.controller->next();
    EXPECT_EQ(GameManager::Instance().SceneCount, 3);
    EXPECT_EQ(LoadingScene::SceneNumber, 3);
    EXPECT_EQ(t.count("sound: play click4"), 1);
    EXPECT_EQ(t.world.scene_name(), "") << "the scene is replaced only after the frame";
}

}  // namespace
