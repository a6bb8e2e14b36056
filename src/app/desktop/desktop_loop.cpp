#include "app/desktop/desktop_loop.hpp"

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "app/session/game_session.hpp"
#include "engine/output/output_folder.hpp"
#include "engine/scene/world.hpp"

namespace crumb {

std::string desktop_prefs_path() {
    char* folder = SDL_GetPrefPath("CrumbStudio", "Crumb");
    if (!folder) return default_prefs_path();
    std::string path = std::string(folder) + "prefs.json";
    SDL_free(folder);
    return path;
}

DesktopLoop::DesktopLoop(World& world, sdl::SdlBackend& backend, const Options& options)
    : m_world(world), m_backend(backend), m_options(options), m_window(backend) {
    // The player's presses meet the ads: a full-screen one covers the scene.
    m_world.set_ads_cover_pointer(true);
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(backend.window());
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
    if (rest > 0.002) SDL_Delay(static_cast<Uint32>(rest * 1000));
}

bool DesktopLoop::save_screenshot() {
    const OutputFolder out(m_options.shots);
    std::string problem;
    const int fd = out.open(m_options.screenshot, problem);
    if (fd >= 0 && m_backend.save_png_to(fd)) return true;
    std::cerr << "crumb: could not save " << out.where(m_options.screenshot) << ": "
              << (fd < 0 ? problem : std::string(SDL_GetError())) << "\n";
    return false;
}

int DesktopLoop::run() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true;
    bool back = false;
    const std::optional<double> until = m_options.seconds;
    double fps_from = 0;
    long fps_frames = 0;
    while (true) {
        const Uint64 frame_start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (m_window.handle(e) == KeyAction::Back) back = true;
        if (m_window.closed()) break;

        sdl::DrawOptions draw;
        draw.debug = m_window.debug();
        draw.status = status_line();
        if (m_window.paused()) {
            // The game holds still; the frame is kept on screen, veiled.
            draw.paused = true;
            m_backend.draw_frame(m_world, draw);
            m_backend.present();
            SDL_WaitEventTimeout(nullptr, 200);
            last = SDL_GetPerformanceCounter();
            back = false;
            continue;
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = first ? 1.0 / 60 : frame_seconds(now, last, freq);
        last = now;
        PointerState pointer = m_window.pointer().take_frame();
        m_backend.ad_takes_pointer(m_world, pointer);
        m_world.set_pointer(pointer);
        m_world.set_back_key(back);
        back = false;
        m_world.step(dt);
        if (!m_world.fatal_error().empty()) return 2;
        if (m_world.quit_requested()) break;

        const bool done = until && m_world.time() >= *until - 1e-6;
        if (m_world.scene_unstarted() && !done) {
            pace(frame_start);
            continue;
        }
        m_backend.draw_frame(m_world, draw);
        if (done && !m_options.screenshot.empty() && !save_screenshot()) return 1;
        m_backend.present();
        m_stats.frame_shown();
        if (first) {
            // The first frame is on screen: now the sound device may take its time.
            m_backend.open_audio();
            if (!m_backend.audio().available())
                m_world.log().warning("no sound: " + m_backend.audio().problem());
        }
        first = false;
        if (done) break;

        ++fps_frames;
        const double t = static_cast<double>(now) / static_cast<double>(freq);
        if (t - fps_from >= 0.5) {
            m_fps_shown = static_cast<double>(fps_frames) / (t - fps_from);
            fps_from = t;
            fps_frames = 0;
        }
        pace(frame_start);
    }
    return 0;
}

Options player_options(const Options& options) {
    Options o = options;
    if (o.prefs.empty()) o.prefs = desktop_prefs_path();
    o.parental_gate = true;  // a child may be holding the device
    return o;
}

int run_desktop(const Options& options) {
    const Options o = player_options(options);
    std::unique_ptr<sdl::SdlBackend> backend;
    try {
        sdl::SdlBackendConfig config = desktop_config(o, false);
        config.audio_later = true;
        backend = std::make_unique<sdl::SdlBackend>(config);
    } catch (const std::runtime_error& e) {
        std::cerr << "crumb: " << e.what() << " (try --headless)\n";
        return 1;
    }
    GameSession session(o, *backend);
    if (session.status() != 0) return session.status();
    if (!session.open_first_scene()) return session.status();
    backend->show_ads(&session.ads());
    DesktopLoop loop(session.world(), *backend, o);
    int status = loop.run();
    session.finish();
    if (o.stats) std::cerr << "crumb: " << loop.stats().report() << "\n";
    return status;
}

}  // namespace crumb
