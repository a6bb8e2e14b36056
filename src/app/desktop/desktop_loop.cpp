/*
 * Runs the game in a window, from opening the backend and session to the exit status. PlayerGame
 * builds the backend, then the session, then the loop, and stops at the first failure with a
 * status set. DesktopLoop::run() repeats frame(), which reads input, steps the world, draws and
 * presents, and returns false when the run is over. Between frames the loop either sleeps out the
 * display refresh or, while paused, waits for an event.
 */
#include "app/desktop/desktop_loop.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "app/desktop/scene_ahead.hpp"
#include "app/probe/probe.hpp"
#include "app/probe/probe_channel.hpp"
#include "app/probe/probe_window.hpp"
#include "app/session/game_session.hpp"
#include "engine/log/frame_watch.hpp"
#include "engine/output/output_folder.hpp"
#include "engine/scene/world.hpp"

namespace crumb {

std::string desktop_prefs_path() {
    char* folder = SDL_GetPrefPath("CrumbStudio", "Crumb");
    if (!folder) return default_prefs_path();
    std::string path = std::string(folder) + "prefs.json";
    // SDL allocated the folder string, so it is copied into path before SDL_free gives it back.
    SDL_free(folder);
    return path;
}

DesktopLoop::DesktopLoop(World& world, sdl::SdlBackend& backend, const Options& options)
    : m_world(world), m_backend(backend), m_options(options), m_window(backend) {
    // The player's presses meet the ads: a full-screen one covers the scene.
    m_world.set_ads_cover_pointer(true);
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(backend.window());
    // SDL gives a refresh rate of 0 when it is unknown; m_refresh_seconds then keeps its initial
    // value, which also avoids a division by zero.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        m_refresh_seconds = 1.0 / mode.refresh_rate;
}

std::string DesktopLoop::status_line() const {
    char line[96];
    std::snprintf(line, sizeof line, "%.0f fps  %s%s", m_fps_shown,
                  m_backend.renderer_name().c_str(), m_backend.muted() ? "  muted" : "");
    return line;
}

void DesktopLoop::pace(Uint64 frame_start) {
    // Vsync normally sets the pace; where it does not hold (some drivers, no
    // display), sleep out the rest of a display refresh instead of spinning.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - frame_start) / static_cast<double>(freq);
    const double rest = m_refresh_seconds - spent;
    // At 60 Hz a frame that took 5 ms leaves about 11.7 ms, cut to a delay of 11. Remainders of 2
    // ms or less are not slept, as SDL_Delay may overrun and miss the refresh.
    if (rest > 0.002) SDL_Delay(static_cast<Uint32>(rest * 1000));
}

bool DesktopLoop::save_screenshot() {
    const OutputFolder out(m_options.shots);
    std::string problem;
    const int fd = out.open(m_options.screenshot, problem);
    if (fd >= 0 && m_backend.save_png_to(fd)) return true;
    // A negative descriptor means the file could not be opened and problem says why; otherwise the
    // write failed and the reason is taken from SDL.
    std::cerr << "crumb: could not save " << out.where(m_options.screenshot) << ": "
              << (fd < 0 ? problem : std::string(SDL_GetError())) << "\n";
    return false;
}

int DesktopLoop::run() {
    while (true) {
        const Uint64 frame_start = SDL_GetPerformanceCounter();
        if (!frame()) return m_status;
        if (m_holding)
            SDL_WaitEventTimeout(nullptr, 200);
        else
            pace(frame_start);
    }
}

bool DesktopLoop::frame() {
    const auto frame_started = std::chrono::steady_clock::now();
    // The exchange clears the flag as it reads it, so the device is opened once.
    if (std::exchange(m_audio_next, false)) {
        frame_watch::at("opening the sound device");
        m_backend.open_audio();
        if (!m_backend.audio().available())
            m_world.log().warning("no sound: " + m_backend.audio().problem());
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const std::optional<double> until = m_options.seconds;
    bool back = false;
    frame_watch::at("reading input");
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (m_window.handle(e) == KeyAction::Back) back = true;
    if (m_window.closed() || m_quit.requested()) {
        frame_watch::at("saving and quitting");
        return false;
    }

    sdl::DrawOptions draw;
    draw.debug = m_window.debug();
    draw.status = status_line();
    draw.frame_started = frame_started;
    m_holding = m_window.paused();
    if (m_holding) {
        // The game holds still; the frame is kept on screen, veiled.
        draw.paused = true;
        // Called in a pause too, so that probe queries are still answered while the world stands
        // still.
        if (m_after_step) m_after_step();
        frame_watch::at("drawing the paused game");
        m_backend.draw_frame(m_world, draw);
        m_backend.present();
        // Moving the reference time along during a pause keeps the paused time out of the first
        // step after it.
        m_last = SDL_GetPerformanceCounter();
        return true;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has no earlier reading to subtract, so it takes a nominal sixtieth of a
    // second.
    const double dt = m_first ? 1.0 / 60 : frame_seconds(now, m_last, freq);
    m_last = now;
    PointerState pointer = m_window.pointer().take_frame();
    // An ad gets the pointer before the world does, so the world is handed whatever state this
    // call leaves.
    m_backend.ad_takes_pointer(m_world, pointer);
    m_world.set_pointer(pointer);
    m_world.set_back_key(back);
    frame_watch::at("the game's step");
    m_world.step(dt);
    if (!m_world.fatal_error().empty()) {
        m_status = 2;
        return false;
    }
    if (m_world.quit_requested()) return false;
    if (m_after_step) m_after_step();

    if (auto next = m_world.take_scene_to_prepare()) {
        frame_watch::at("noting the next scene's pictures");
        prepare_scene_ahead(m_world, m_backend, *next);
    }
    // The small tolerance absorbs rounding in the summed steps, which could otherwise cost one
    // extra frame at the time limit.
    const bool done = until && m_world.time() >= *until - 1e-6;
    // A scene that has not started is not drawn, and the previous picture stays up. The last frame
    // is the exception, since the screenshot needs something drawn.
    if (m_world.scene_unstarted() && !done) return true;
    frame_watch::at("drawing");
    m_backend.draw_frame(m_world, draw);
    // Taken after drawing and before present(), because SDL does not keep the back buffer's
    // contents once it is presented.
    if (done && !m_options.screenshot.empty() && !save_screenshot()) {
        m_status = 1;
        return false;
    }
    frame_watch::at("showing the frame");
    m_backend.present();
    m_stats.frame_shown();
    // The first frame is shown: the next may give the sound device its time. (Not
    // this one: a browser shows a frame only once its frame function returns.)
    if (m_first) m_audio_next = true;
    m_first = false;
    if (done) return false;

    ++m_fps_frames;
    const double t = static_cast<double>(now) / static_cast<double>(freq);
    // The rate is refreshed at most twice a second: 30 frames in 0.5 s show as 60 fps.
    if (t - m_fps_from >= 0.5) {
        m_fps_shown = static_cast<double>(m_fps_frames) / (t - m_fps_from);
        m_fps_from = t;
        m_fps_frames = 0;
    }
    frame_watch::at("waiting for the next frame");
    return true;
}

Options player_options(const Options& options) {
    Options o = options;
    if (o.prefs.empty()) o.prefs = desktop_prefs_path();
    o.parental_gate = true;  // a child may be holding the device
    return o;
}

// On failure the constructor returns early with a nonzero status, and the loop is left null.
// Callers must check status() before using loop() or finish().
PlayerGame::PlayerGame(const Options& options) : m_options(player_options(options)) {
    try {
        sdl::SdlBackendConfig config = desktop_config(m_options, false);
        // Pairs with the loop, which opens the sound device only after the first frame has been
        // shown.
        config.audio_later = true;
        m_backend = std::make_unique<sdl::SdlBackend>(config);
    } catch (const std::runtime_error& e) {
        std::cerr << "crumb: " << e.what() << " (try --headless)\n";
        m_status = 1;
        return;
    }
    m_session = std::make_unique<GameSession>(m_options, *m_backend);
    if ((m_status = m_session->status()) != 0) return;
    if (!m_session->open_first_scene()) {
        m_status = m_session->status();
        return;
    }
    m_backend->show_ads(&m_session->ads());
    m_loop = std::make_unique<DesktopLoop>(m_session->world(), *m_backend, m_options);
    if (m_options.probe_fd) {
        m_probe = std::make_unique<ProbeChannel>(*m_options.probe_fd);
        // A bad descriptor only earns a warning; the game runs on.
        if (!m_probe->open())
            m_session->log().warning("--probe " + std::to_string(*m_options.probe_fd) +
                                     ": not an open descriptor; no probe");
        m_loop->set_after_step([this] {
            m_probe->serve([this](std::string_view query) {
                return probe_answer(world(), window_map(*m_backend), query);
            });
        });
    }
}

PlayerGame::~PlayerGame() = default;

World& PlayerGame::world() {
    return m_session->world();
}

int PlayerGame::finish() {
    m_session->finish();
    if (m_options.stats) std::cerr << "crumb: " << m_loop->stats().report() << "\n";
    return m_loop->status();
}

int run_desktop(const Options& options) {
    PlayerGame game(options);
    if (game.status() != 0) return game.status();
    // The result can be dropped here because the loop keeps its status and finish() returns it
    // after closing the session.
    game.loop().run();
    return game.finish();
}

}  // namespace crumb
