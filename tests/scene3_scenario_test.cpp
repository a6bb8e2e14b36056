// The ingredients scene's shipped scenario, from the main menu and the choice of a
// fruit to the loading screen that asks for the juice scene: once through the crumb
// binary, as tools run it, and once in this process, to see what it leaves behind.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/session/game_session.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "backend/headless/headless_backend.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"

namespace {

namespace fs = std::filesystem;
using namespace crumb;

const std::string kScenario = CRUMB_DEFAULT_CONTENT "/scenarios/Scene3.txt";

fs::path scratch(const std::string& what) {
    fs::path p =
        fs::temp_directory_path() / ("crumb-scene3-" + std::to_string(::getpid()) + "-" + what);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
}

TEST(Scene3Scenario, PlaysThroughToTheJuiceScenesLoadingScreen) {
    fs::path dir = scratch("binary");
    // The scenario ends as the loading screen opens; a few seconds more show what
    // the loading screen asks for.
    const fs::path longer = dir / "longer.txt";
    std::ofstream(longer) << "include " << fs::absolute(kScenario).string() << "\nwait 5.5\n";
    std::string cmd = std::string(CRUMB_BINARY) + " --headless --script '" + longer.string() +
                      "' --prefs '" + (dir / "prefs.json").string() + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int raw = pclose(p);
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << out;

    auto scene3 = out.find("scene: Scene3\n");
    auto loading = out.find("scene: LoadingScene\n", scene3);
    ASSERT_NE(loading, std::string::npos) << out;
    // Fruit 4 was chosen: its mixing layers start at 12 (the juice scene, once
    // open, says so too).
    const std::string in_scene3 = out.substr(scene3, loading - scene3);
    EXPECT_EQ(count(in_scene3, "] info: count_layers  12\n"), 1) << out;
    EXPECT_EQ(count(in_scene3, "count_layers"), 1);
    // The scenario's last egg brought "next" in to 388, and its tap left Scene3.
    EXPECT_EQ(count(out, "print: next active=1 pos=338.000,-190.000,0.000 local=388.000,"), 1)
        << out;
    // Every name the scene's scripts use is in its content.
    EXPECT_EQ(count(out.substr(scene3, loading - scene3), "warning"), 0) << out;
    auto asked = out.find("Loading The Desired Scene", loading);
    EXPECT_NE(asked, std::string::npos) << out;
    // Until the juice scene has a file, the loading screen says so and stays.
    EXPECT_TRUE(out.find("scene: Scene3.1\n", asked) != std::string::npos ||
                out.find("no scene named \"Scene3.1\"", asked) != std::string::npos)
        << out;
}

// Played in this process, the same scenario shows what the binary cannot print:
// the shared counters when the loading screen opens, and where things ended up.
TEST(Scene3Scenario, LeavesEverythingWhereItBelongsAndTheSceneCountStored) {
    fs::path dir = scratch("session");
    GameManager::reset_for_new_run();
    LoadingScene::SceneNumber = 0;
    Options options;
    options.headless = true;
    options.prefs = (dir / "prefs.json").string();
    options.script = kScenario;

    std::ostringstream out;
    std::streambuf* was = std::cout.rdbuf(out.rdbuf());
    HeadlessBackend backend;
    int status = -1;
    int scene_count_on_arrival = -1;
    int number_on_arrival = -1;
    struct Place {
        const char* name;
        float x0, x1;  // where its world x must end up
    };
    const Place places[] = {
        {"milkBottle", 7.5f, 99},  {"flour_bag1", 7.5f, 99},  {"sugar_pot1", 7.5f, 99},
        {"salt_pot1", 7.5f, 99},   {"ginger_bag1", 7.5f, 99}, {"vanillaBottle", 7.5f, 99},
        {"cap", 7.5f, 99},         {"cap_vanilla", 7.5f, 99}, {"banking_spoon", 7.5f, 99},
        {"butter dish", 7.5f, 99}, {"Eggs", 7.5f, 99},        {"grid_buttons", -99, -3.68f},
    };
    std::vector<std::string> misplaced;
    {
        GameSession session(options, backend);
        ASSERT_EQ(session.status(), 0);
        ASSERT_TRUE(session.open_first_scene());
        auto steps = parse_scenario_file(kScenario);
        HeadlessRunner runner(session.world(), options.fps);
        World& world = session.world();
        bool played = false, arrived = false, looked = false;
        runner.set_frame_hook([&] {
            if (world.scene_name() == "Scene3" && world.find("next") &&
                world.find("next")->transform().local_position().x == 388) {
                looked = true;
                misplaced.clear();
                for (const Place& p : places) {
                    GameObject* o = world.find_any(p.name);
                    float x = o ? o->transform().position().x : 1e9f;
                    if (x < p.x0 || x > p.x1) misplaced.push_back(p.name);
                }
            }
            played = played || world.scene_name() == "Scene3";
            if (played && !arrived && world.scene_name() == "LoadingScene") {
                arrived = true;
                scene_count_on_arrival = GameManager::Instance().SceneCount;
                number_on_arrival = LoadingScene::SceneNumber;
            }
            return true;
        });
        status = runner.run(steps, kScenario);
        EXPECT_TRUE(looked) << "\"next\" never came in";
        session.finish();
    }
    std::cout.rdbuf(was);
    fs::remove_all(dir);
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(scene_count_on_arrival, 3);
    EXPECT_EQ(number_on_arrival, 3);
    EXPECT_TRUE(misplaced.empty())
        << "still on screen or in the way: " << ::testing::PrintToString(misplaced);
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.eggs_count, 3);
    EXPECT_EQ(gm.baking_count, 1);
    EXPECT_EQ(gm.selected_fruit, 4);
}

}  // namespace
