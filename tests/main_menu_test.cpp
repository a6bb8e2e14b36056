// The shipped main menu with the exit pop-up over it: whatever the order of the
// back key, the pop-up's No, the wheel stopping and the machine's slide ending,
// the menu ends with the locked picture gone and the play button live.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "content_test_support.hpp"
#include "engine/content/content_store.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/vantor_ads.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game_scripts.hpp"
#include "platform/components.hpp"

namespace {

using namespace crumb;
using crumb::testing::game_scripts;

void reset_shared() {
    AdsManager::reset_shared();
    VantorAds::reset_shared();
    GameManager::reset_for_new_run();
    LoadingScene::SceneNumber = 0;
}

struct MenuRun {
    MenuRun() {
        reset_shared();
        opened = t.world.open_scene("MainScene11");
    }
    ~MenuRun() { reset_shared(); }
    int play(const std::string& lines) {
        std::istringstream in(lines);
        auto steps = parse_scenario(in, "menu order");
        HeadlessRunner runner(t.world, 60);
        return runner.run(steps, "menu order");
    }
    ContentStore content{CRUMB_DEFAULT_CONTENT};
    testing_support::TestWorld t{game_scripts(), &content};
    bool opened = false;
};

TEST(MainMenuPopUp, EveryOrderEndsWithThePlayButtonLiveAndNoWarnings) {
    // The menu's animator stops the wheel at 2.5 s; the machine's slide then ends
    // at about 7.7 s. "stay" is the pop-up's No.
    struct Case {
        const char* order;
        const char* lines;
    };
    const Case cases[] = {
        {"wheel, slide, back, no", "wait 9\nkey back\nwait 0.5\ntap stay\nwait 1\n"},
        {"wheel, back, slide, no", "wait 3\nkey back\nwait 6\ntap stay\nwait 1\n"},
        {"wheel, back, no, slide", "wait 3\nkey back\nwait 0.5\ntap stay\nwait 6\n"},
        {"back, wheel, slide, no", "wait 1\nkey back\nwait 8\ntap stay\nwait 1\n"},
        {"back, wheel, no, slide", "wait 1\nkey back\nwait 3\ntap stay\nwait 6\n"},
        {"back, no, wheel, slide", "wait 0.5\nkey back\nwait 0.3\ntap stay\nwait 9\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        MenuRun run;
        ASSERT_TRUE(run.opened) << run.t.world.fatal_error();
        EXPECT_EQ(run.play(c.lines), 0) << run.t.out.str();
        World& world = run.t.world;
        EXPECT_NE(run.t.out.str().find("Exit Button Pressed"), std::string::npos);
        GameObject* pop_up = world.find_any("ExitPopBg");
        ASSERT_NE(pop_up, nullptr);
        EXPECT_FALSE(pop_up->active_self());
        GameObject* locked = world.find_any("play-btn");
        ASSERT_NE(locked, nullptr);
        EXPECT_TRUE(locked->active_in_hierarchy());
        EXPECT_FALSE(locked->get<SpriteRenderer>()->enabled());
        GameObject* play = world.find_any("play button");
        ASSERT_NE(play, nullptr);
        EXPECT_TRUE(play->active_in_hierarchy());
        EXPECT_EQ(run.t.out.str().find("warning"), std::string::npos) << run.t.out.str();
    }
}

}  // namespace
