// The loading screen: its fill, its once-per-visit lines and the scene it opens.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "backend/ads_sim/simulated_ads.hpp"
#include "engine/content/scene_source.hpp"
#include "engine/null_backend.hpp"
#include "engine_fixture.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/flow/scene_table.hpp"
#include "game/register_scripts.hpp"

using namespace crumb;

namespace {

// Builds "LoadingScene" by hand and every other scene of the table as one empty object.
class HandBuiltScenes : public SceneSource {
public:
    // "LoadingScene" is accepted ahead of the table, so it is known whether or not kScenes lists
    // it; a name found in neither place is refused.
    bool has_scene(std::string_view name) const override {
        if (name == "LoadingScene") return true;
        for (auto s : scene_table::kScenes)
            if (s == name) return true;
        return false;
    }
    void build_scene(World& world, std::string_view name) override {
        // Counted before the branch, so the loading scene's own builds are included; tests read
        // these counts to tell a scene opened twice from one not built at all.
        ++builds[std::string(name)];
        if (name != "LoadingScene") {
            world.create_object("scene root");
            return;
        }
        // The tests look the objects up by the names "bar" and "label", so these must stay as they
        // are.
        GameObject& canvas = world.create_object("Canvas");
        canvas.add<Canvas>();
        GameObject& bar = world.create_object("bar", &canvas);
        bar.add<UIRect>();
        auto* image = bar.add<UIImage>();
        image->filled = true;
        GameObject& label = world.create_object("label", &canvas);
        auto* text = label.add<UIText>();
        auto* script = world.add_script<LoadingScene>(world.create_object("loader"));
        script->LoadingBar = image;
        script->percentageText = text;
    }
    GameObject* build_template(World&, std::string_view, GameObject*) override { return nullptr; }
    std::string setting(std::string_view) const override { return {}; }
    std::map<std::string, int> builds;
};

// A web page's content, which arrives a scene at a time: the scenes it holds back
// are not ready, and every question is remembered. Holding nothing, it answers as
// the headless backend does.
class ArrivingContent : public NullBackend {
public:
    bool scene_content_ready(std::string_view scene) override {
        // Recorded before answering, so a question about a held scene is remembered too, and the
        // front entry is the first scene asked for.
        asked.emplace_back(scene);
        return !held.count(std::string(scene));
    }
    std::set<std::string> held;
    std::vector<std::string> asked;
};

// Kept apart from the gtest fixture so that a test can build a fresh rig for each case, with an
// empty log and a clock of its own. The world is declared last because it is constructed from the
// members above it, and is destroyed before them.
struct LoadingRig {
    std::ostringstream out;
    StreamLog log{out};
    crumb::testing::MapStore store;
    ArrivingContent backend;
    ScriptRegistry registry;
    HandBuiltScenes scenes;
    SimulatedAdNetworks ads;
    World world{log, store, backend, registry, &scenes, ads};

    LoadingRig() { register_game_scripts(registry); }
    // The number is static and outlives the rig, so it is set on each visit, before the scene
    // opens.
    void visit(int number) {
        LoadingScene::SceneNumber = number;
        ASSERT_TRUE(world.open_scene("LoadingScene"));
    }
    void seconds(double s) {
        // The small tolerance absorbs rounding in the summed frame times: 2.5 s should take 150
        // frames of 1/60 s, and a sum a hair short of it must not add another.
        double until = world.time() + s;
        while (world.time() < until - 1e-6) world.step(1.0 / 60);
    }
    // Counts over everything logged since the rig was built, not since the last visit.
    int count(const std::string& needle) const {
        int n = 0;
        std::string s = out.str();
        for (auto p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
        return n;
    }
    // Works only while the loading scene is open, since the label belongs to it.
    std::string label() { return world.find("label")->get<UIText>()->text; }
};

struct LoadingSceneTest : LoadingRig, ::testing::Test {};

constexpr const char* kGoogle = "Google Interstitial Showed";
constexpr const char* kVidnet = "Vidnet Interstitial Showed";
constexpr const char* kLoading = "Loading The Desired Scene";

TEST_F(LoadingSceneTest, FillsInFiveSecondsThenOpensTheNumberedScene) {
    // The waits add up to 2.5, 4.9 and 5.1 s, so the last two checks fall just either side of the
    // five-second mark.
    visit(3);
    seconds(2.5);
    EXPECT_NEAR(world.find("bar")->get<UIImage>()->fill_amount(), 0.5, 0.01);
    EXPECT_EQ(label(), "50");
    seconds(2.4);
    EXPECT_EQ(world.scene_name(), "LoadingScene");
    seconds(0.2);
    EXPECT_EQ(world.scene_name(), "Scene3.1");
    EXPECT_EQ(count(kLoading), 1);
}

TEST_F(LoadingSceneTest, EightyPercentLineDependsOnTheSceneNumber) {
    struct Case {
        int number;
        int google;
        int vidnet;
    };
    // Odd numbers 1 to 9 log the first line, 11 logs the second, and 0 and the even numbers log
    // neither.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0},  {5, 1, 0},
                          {6, 0, 0}, {7, 1, 0}, {8, 0, 0}, {9, 1, 0}, {10, 0, 0}, {11, 0, 1}};
    for (const Case& c : cases) {
        // A new rig for each number keeps one case's lines out of the next one's counts.
        LoadingRig t;
        t.visit(c.number);
        t.seconds(5.1);
        EXPECT_EQ(t.count(kGoogle), c.google) << c.number;
        EXPECT_EQ(t.count(kVidnet), c.vidnet) << c.number;
    }
}

TEST_F(LoadingSceneTest, EightyPercentLineComesAtFourSeconds) {
    visit(1);
    seconds(3.95);
    EXPECT_EQ(count(kGoogle), 0);
    seconds(0.1);
    EXPECT_EQ(count(kGoogle), 1);
}

TEST_F(LoadingSceneTest, OneLongFrameFillsTheBarAndTheNextFrameLeaves) {
    visit(11);
    // A single 6 s frame jumps past both the 80% mark and the end: the 80% line must still be
    // logged, but opening the scene waits for the following frame.
    world.step(6.0);
    EXPECT_EQ(count(kVidnet), 1);
    EXPECT_EQ(label(), "100");
    EXPECT_EQ(count(kLoading), 0);
    world.step(1.0 / 60);
    EXPECT_EQ(count(kLoading), 1);
    EXPECT_EQ(world.scene_name(), "Scene10");
}

TEST_F(LoadingSceneTest, ThePercentageRoundsHalvesAwayFromZero) {
    struct Case {
        float fill;
        const char* label;
    };
    // The eighths are exact in binary, so a hundred times each is a true tie. The fills also go
    // down as well as up, so the label has to follow the bar's present value.
    const Case cases[] = {
        {0.125f, "13"},  // 12.5: "%.0f" would print the even neighbour, 12
        {0.625f, "63"},  // 62.5
        {0.375f, "38"},  // 37.5: there the even neighbour is the one away from zero
        {0.12f, "12"},   // a hair above 12
        {0.5f, "50"},
    };
    visit(0);
    world.step(1.0 / 60);
    for (const Case& c : cases) {
        world.find("bar")->get<UIImage>()->set_fill_amount(c.fill);
        world.step(0);  // a frame that adds nothing to the fill
        EXPECT_EQ(label(), c.label) << c.fill;
    }
}

TEST_F(LoadingSceneTest, OutOfRangeNumbersStayOnAFullBar) {
    // The nearest numbers outside the table's 0 to 11. Eight seconds leaves about three on a full
    // bar, where a line logged every frame would push the count past one.
    for (int number : {12, -1}) {
        LoadingRig t;
        t.visit(number);
        t.seconds(8);
        EXPECT_EQ(t.world.scene_name(), "LoadingScene") << number;
        EXPECT_EQ(t.count(kLoading), 1) << number;
        EXPECT_EQ(t.label(), "100");
    }
}

TEST_F(LoadingSceneTest, WaitsOnAFullBarUntilTheScenesContentIsIn) {
    // Visit number 2 leads to "Scene3", while number 3 leads to "Scene3.1", so the held name must
    // match the table's entry and not the number.
    backend.held = {"Scene3"};
    visit(2);
    world.step(1.0 / 60);
    // Asked for as the loading screen opens, so its five seconds go to fetching it.
    ASSERT_FALSE(backend.asked.empty());
    EXPECT_EQ(backend.asked.front(), "Scene3");
    EXPECT_EQ(world.take_scene_to_prepare(), std::nullopt);  // nothing to make ahead yet
    // Some fifteen seconds beyond a full bar: the wait has no time limit within that span, and the
    // loading line is not repeated.
    seconds(20);
    EXPECT_EQ(world.scene_name(), "LoadingScene");
    EXPECT_EQ(label(), "100");
    EXPECT_EQ(count(kLoading), 1);
    EXPECT_EQ(scenes.builds["Scene3"], 0);

    // No frame runs between the release and the next check, so the scene must be offered for
    // preparing as soon as its content is in; the step after that opens it.
    backend.held.clear();
    EXPECT_EQ(world.take_scene_to_prepare(), "Scene3");
    world.step(1.0 / 60);
    EXPECT_EQ(world.scene_name(), "Scene3");
    EXPECT_EQ(scenes.builds["Scene3"], 1);
    EXPECT_EQ(count(kLoading), 1);
}

TEST_F(LoadingSceneTest, TwoVisitsWithTheSameNumberOpenTheSameScene) {
    visit(4);
    seconds(5.2);
    visit(4);
    seconds(5.2);
    // Two builds show that the second visit ran through to the end as well, rather than stopping
    // on the loading screen.
    EXPECT_EQ(scenes.builds["Scene4"], 2);
    EXPECT_EQ(LoadingScene::SceneNumber, 4);  // only read, never written
}

TEST(SceneTable, NamesAreExactAndNumbersBounded) {
    // A number is a position in the table, not the number in the scene's name: 5 gives "Scene4_1"
    // and 7 gives "Scene6". Past either end the result is empty.
    EXPECT_EQ(scene_table::scene_for(0), "MainScene11");
    EXPECT_EQ(scene_table::scene_for(3), "Scene3.1");
    EXPECT_EQ(scene_table::scene_for(5), "Scene4_1");
    EXPECT_EQ(scene_table::scene_for(7), "Scene6");
    EXPECT_EQ(scene_table::scene_for(8), "Scene66");
    EXPECT_EQ(scene_table::scene_for(11), "Scene10");
    EXPECT_FALSE(scene_table::scene_for(12));
    EXPECT_FALSE(scene_table::scene_for(-1));
}

}  // namespace
