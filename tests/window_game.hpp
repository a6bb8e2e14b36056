/*
 * Runs a whole game session on an offscreen SDL backend so that a test can step and draw it frame
 * by frame. The constructor makes a scratch folder for preferences, captures std::cout, then
 * starts the session and its first scene, leaving the outcome in opened. The destructor undoes
 * this in reverse.
 */
#pragma once
// The shipped game in the offscreen window, drawn frame by frame.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/session/game_session.hpp"
#include "render_fixture.hpp"

namespace crumb::testing {

struct WindowGame {
    // `setup` runs on the backend before the session starts (a test's clock, say).
    explicit WindowGame(const std::string& scene,
                        const sdl::SdlBackendConfig& config = RenderFixture::config(480, 320),
                        const std::function<void(sdl::SdlBackend&)>& setup = {})
        : backend((use_offscreen_sdl(), config)) {
        // The process id keeps test processes running side by side apart, and the counter
        // separates fixtures within one process.
        dir = std::filesystem::temp_directory_path() /
              ("crumb-window-game-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(dir);
        options.scene = scene;
        options.prefs = (dir / "prefs.json").string();
        was = std::cout.rdbuf(out.rdbuf());
        if (setup) setup(backend);
        session = std::make_unique<GameSession>(options, backend);
        opened = session->status() == 0 && session->open_first_scene();
    }
    ~WindowGame() {
        session.reset();
        // Without this, std::cout would go on writing to the buffer of out, which dies with this
        // object.
        std::cout.rdbuf(was);
        std::filesystem::remove_all(dir);
    }
    World& world() { return session->world(); }
    sdl::SpriteCache& sprites() { return backend.scene_renderer().sprites(); }
    sdl::SdlAudio& audio() { return backend.audio(); }
    void frame(const sdl::DrawOptions& draw = {}) {
        world().step(1.0 / 60);
        if (!world().scene_unstarted()) backend.draw_frame(world(), draw);
    }
    // Frames until `name` is open and drawn once.
    void open(const std::string& name) {
        world().load_scene(name);
        // The limit of ten frames ends the loop even if the scene never starts, rather than
        // hanging the test.
        for (int i = 0; i < 10 && (world().scene_name() != name || world().scene_unstarted()); ++i)
            frame();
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

}  // namespace crumb::testing
