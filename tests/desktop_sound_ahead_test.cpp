// A scene prepared while the loading screen shows has its sounds decoded before it
// opens, so its first frame decodes none of them. The sound's budget is counted in
// slices (one slice, one millisecond), so what a frame may decode does not depend on
// how fast this machine is.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/desktop/scene_ahead.hpp"
#include "app/session/game_session.hpp"
#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

sdl::SdlBackendConfig window_with_sound() {
    use_offscreen_sdl();
    sdl::SdlBackendConfig c;
    c.width = 480;
    c.height = 320;
    c.vsync = false;
    return c;
}

// The shipped game in a window on the offscreen video driver, its sound on the
// dummy device.
struct SoundGame {
    explicit SoundGame(const std::string& scene) : backend(window_with_sound()) {
        dir = std::filesystem::temp_directory_path() /
              ("crumb-sound-ahead-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(dir);
        options.scene = scene;
        options.prefs = (dir / "prefs.json").string();
        was = std::cout.rdbuf(out.rdbuf());
        audio().set_clock([this] { return static_cast<double>(audio().slices()); });
        session = std::make_unique<GameSession>(options, backend);
        opened = session->status() == 0 && session->open_first_scene();
    }
    ~SoundGame() {
        session.reset();
        std::cout.rdbuf(was);
        std::filesystem::remove_all(dir);
    }
    World& world() { return session->world(); }
    sdl::SdlAudio& audio() { return backend.audio(); }
    void frame() {
        world().step(1.0 / 60);
        if (!world().scene_unstarted()) backend.draw_frame(world());
    }

    static inline int count = 0;
    std::filesystem::path dir;
    Options options;
    std::ostringstream out;
    std::streambuf* was = nullptr;
    sdl::SdlBackend backend;
    std::unique_ptr<GameSession> session;
    bool opened = false;
};

struct Opening {
    unsigned long decoded_in_first_frame = 0;
    bool left_to_decode = false;  // after that frame, for the scene now showing
};

// The first frame of `next`, coming from the loading screen, its sounds prepared or not.
Opening open_from_loading_screen(const std::string& next, bool ahead) {
    SoundGame game("LoadingScene");
    EXPECT_TRUE(game.opened);
    EXPECT_TRUE(game.audio().available()) << game.audio().problem();
    game.frame();
    if (ahead) prepare_scene_ahead(game.world(), game.backend, next);
    for (int i = 0; i < 240 && (game.audio().preloading() ||
                                game.backend.scene_renderer().sprites().waiting_ahead() > 0);
         ++i)
        game.frame();
    EXPECT_FALSE(game.audio().preloading()) << next;
    const unsigned long before = game.audio().decoded();
    game.world().load_scene(next);
    for (int i = 0; i < 10 && (game.world().scene_name() != next || game.world().scene_unstarted());
         ++i)
        game.frame();
    EXPECT_EQ(game.world().scene_name(), next);
    return {game.audio().decoded() - before, game.audio().preloading_now()};
}

TEST(SoundAhead, AScenePreparedAheadDecodesNoneOfItsSoundsWhenItOpens) {
    for (const char* scene : {"Scene3", "Scene4", "Scene10"}) {
        const Opening cold = open_from_loading_screen(scene, false);
        // Unprepared, a frame's budget is not enough for the scene's sounds.
        EXPECT_TRUE(cold.left_to_decode) << scene;
        const Opening prepared = open_from_loading_screen(scene, true);
        EXPECT_EQ(prepared.decoded_in_first_frame, 0u) << scene;
        EXPECT_FALSE(prepared.left_to_decode) << scene;
    }
}

}  // namespace
}  // namespace crumb::testing
