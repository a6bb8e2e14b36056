// The probe a driver plays the window by: its tap points, fed back through the
// window's own pointer mapping as a real click, must press what a scenario's tap
// line presses, at any window size, letterbox and pixel density; its answers keep
// to their one-line forms; and its descriptor channel answers whole lines only,
// however the bytes arrive.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/desktop/desktop_input.hpp"
#include "app/probe/probe.hpp"
#include "app/probe/probe_channel.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "backend/ads_sim/simulated_ads.hpp"
#include "engine/content/content_store.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/null_backend.hpp"
#include "engine/store/file_store.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/vantor_ads.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game_scripts.hpp"

namespace {

using namespace crumb;

class SizedBackend final : public NullBackend {
public:
    explicit SizedBackend(Vec2 size) : m_size(size) {}
    Vec2 screen_size() const override { return m_size; }

private:
    Vec2 m_size;
};

void reset_shared() {
    AdsManager::reset_shared();
    VantorAds::reset_shared();
    GameManager::reset_for_new_run();
    LoadingScene::SceneNumber = 0;
}

// The main menu on a screen of its own size, played until its play button is live.
struct Menu {
    explicit Menu(Vec2 pixels) : backend(pixels) {
        reset_shared();
        world.open_scene("MainScene11");
        play("until-active \"play button\" 15\nwait 9\n");
    }
    ~Menu() { reset_shared(); }
    int play(const std::string& lines) {
        std::istringstream in(lines);
        return runner.run(parse_scenario(in, "probe"), "probe");
    }
    // A left click where the window's pointer events say, whole frames apart.
    void click(PointerInput& input, int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            input.handle(e);
            world.set_pointer(input.take_frame());
            world.step(1.0 / 60);
        }
    }
    ContentStore content{CRUMB_DEFAULT_CONTENT};
    std::ostringstream out;
    StreamLog log{out};
    MemoryStore store;
    SizedBackend backend;
    SimulatedAdNetworks ads;
    World world{log, store, backend, crumb::testing::game_scripts(), &content, ads};
    HeadlessRunner runner{world, 60};
};

TEST(Probe, ItsTapPointClickedInTheWindowPressesThePlayButton) {
    struct Case {
        const char* what;
        Vec2 pixels;  // the drawing
        int window_w, window_h;
    };
    const Case cases[] = {
        {"3:2, one pixel a point", {1200, 800}, 1200, 800},
        {"3:2, two pixels a point", {1200, 800}, 600, 400},
        {"wide: bars left and right, two pixels a point", {1600, 800}, 800, 400},
        {"tall: bars above and below", {1024, 768}, 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu menu(c.pixels);
        const WindowMap map{static_cast<float>(c.window_w), static_cast<float>(c.window_h),
                            c.pixels.x, c.pixels.y};
        ASSERT_EQ(probe_answer(menu.world, map, "scene"), "scene MainScene11");
        const std::string answer = probe_answer(menu.world, map, "where play button");
        float x = 0, y = 0;
        char shown[16] = {}, live[16] = {};
        ASSERT_EQ(std::sscanf(answer.c_str(), "at %f %f %15s %15s", &x, &y, shown, live), 4)
            << answer;
        EXPECT_STREQ(shown, "shown");
        EXPECT_STREQ(live, "live");
        EXPECT_GT(x, 0);
        EXPECT_LT(x, static_cast<float>(c.window_w));
        EXPECT_GT(y, 0);
        EXPECT_LT(y, static_cast<float>(c.window_h));
        // Quotes, as a scenario writes the name, change nothing.
        EXPECT_EQ(probe_answer(menu.world, map, "where \"play button\""), answer);

        PointerInput input;
        input.set_mapping(c.window_w, c.window_h, static_cast<int>(c.pixels.x),
                          static_cast<int>(c.pixels.y));
        menu.click(input, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        EXPECT_EQ(menu.play("until-scene LoadingScene 2\n"), 0) << menu.out.str();
    }
}

TEST(Probe, AnswersEveryQueryOnOneLine) {
    Menu menu({1200, 800});
    const WindowMap map{600, 400, 1200, 800};
    struct Case {
        const char* query;
        const char* starts;
    };
    const Case cases[] = {
        {"time", "time "},
        {"  scene \r", "scene MainScene11"},
        {"window", "window 600 400"},
        {"where no such thing", "absent"},
        {"where", "error where needs a name"},
        {"point 1 2 3", "error point needs two numbers"},
        {"point x 2", "error point needs two numbers"},
        {"dance", "error unknown query \"dance\""},
        {"", "error unknown query"},
    };
    for (const Case& c : cases) {
        const std::string a = probe_answer(menu.world, map, c.query);
        EXPECT_EQ(a.rfind(c.starts, 0), 0u) << c.query << " -> " << a;
        EXPECT_EQ(a.find('\n'), std::string::npos) << c.query;
    }
    // A world point goes where the camera shows it: the camera's centre is the
    // window's middle, whatever the density.
    const Vec3 eye = menu.world.main_camera().game_object().transform().position();
    EXPECT_EQ(probe_answer(menu.world, map,
                           "point " + std::to_string(eye.x) + " " + std::to_string(eye.y)),
              "at 300.0 200.0");
}

TEST(ProbeChannel, AnswersWholeLinesHoweverTheBytesArrive) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ProbeChannel channel(fds[0]);
    ASSERT_TRUE(channel.open());
    auto echo = [](std::string_view q) { return "got " + std::string(q); };
    auto read_back = [&] {
        char buf[256];
        const ssize_t n = ::recv(fds[1], buf, sizeof buf, MSG_DONTWAIT);
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    };

    channel.serve(echo);  // nothing has come: returns at once
    EXPECT_EQ(read_back(), "");
    ASSERT_EQ(::write(fds[1], "one\ntwo\nthr", 11), 11);
    channel.serve(echo);
    EXPECT_EQ(read_back(), "got one\ngot two\n");
    ASSERT_EQ(::write(fds[1], "ee\n", 3), 3);
    channel.serve(echo);
    EXPECT_EQ(read_back(), "got three\n");

    ::close(fds[1]);  // the driver has gone
    channel.serve(echo);
    EXPECT_FALSE(channel.open());
    ::close(fds[0]);
}

TEST(ProbeChannel, ABadDescriptorIsNoChannel) {
    ProbeChannel channel(987654);
    EXPECT_FALSE(channel.open());
    channel.serve([](std::string_view) { return std::string("never"); });
}

}  // namespace
