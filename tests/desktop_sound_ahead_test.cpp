// A scene prepared while the loading screen shows has its sounds decoded before it
// opens, so its first frame decodes none of them. The sound's budget is counted in
// slices (one slice, one millisecond), so what a frame may decode does not depend on
// how fast this machine is.

#include <gtest/gtest.h>

#include "app/desktop/scene_ahead.hpp"
#include "window_game.hpp"

namespace crumb::testing {
namespace {

// The shipped game in a window on the offscreen video driver, its sound on the
// dummy device, the sound's budget counted in slices.
WindowGame sound_game(const std::string& scene) {
    sdl::SdlBackendConfig config;
    config.width = 480;
    config.height = 320;
    config.vsync = false;
    return WindowGame(scene, config, [](sdl::SdlBackend& backend) {
        sdl::SdlAudio& audio = backend.audio();
        audio.set_clock([&audio] { return static_cast<double>(audio.slices()); });
    });
}

struct Opening {
    unsigned long decoded_in_first_frame = 0;
    bool left_to_decode = false;  // after that frame, for the scene now showing
};

// The first frame of `next`, coming from the loading screen, its sounds prepared or not.
Opening open_from_loading_screen(const std::string& next, bool ahead) {
    WindowGame game = sound_game("LoadingScene");
    EXPECT_TRUE(game.opened);
    EXPECT_TRUE(game.audio().available()) << game.audio().problem();
    game.frame();
    if (ahead) prepare_scene_ahead(game.world(), game.backend, next);
    for (int i = 0; i < 240 && (game.audio().preloading() || game.sprites().waiting_ahead() > 0);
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
