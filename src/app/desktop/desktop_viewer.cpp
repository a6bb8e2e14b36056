/*
 * Draws a stepped run through SDL, offscreen for saved pictures or in a window for a person to
 * watch. open() makes the backend, attach() hangs callbacks on the runner, and finish() takes the
 * last picture once the run is over. The runner calls show() after a step, so the pause and the
 * real-time pace both come from blocking inside that call, and a false from it ends the run.
 */
#include "app/desktop/desktop_viewer.hpp"

#include <iostream>
#include <stdexcept>

#include "engine/output/output_folder.hpp"
#include "engine/scene/world.hpp"

namespace crumb {

std::unique_ptr<DesktopViewer> DesktopViewer::open(const Options& options) {
    const bool offscreen = options.headless;
    try {
        auto backend = std::make_unique<sdl::SdlBackend>(desktop_config(options, offscreen));
        // The constructor is private, out of reach of std::make_unique, hence the plain new.
        return std::unique_ptr<DesktopViewer>(new DesktopViewer(options, std::move(backend)));
    } catch (const std::runtime_error& e) {
        std::cerr << "crumb: " << e.what() << "\n";
        return nullptr;
    }
}

DesktopViewer::DesktopViewer(const Options& options, std::unique_ptr<sdl::SdlBackend> backend)
    : m_options(options), m_backend(std::move(backend)) {
    if (!m_backend->offscreen()) m_window = std::make_unique<DesktopWindow>(*m_backend);
}

void DesktopViewer::attach(HeadlessRunner& runner, World& world, SimulatedAdNetworks& ads) {
    m_backend->show_ads(&ads);
    // The callback holds this viewer and the world by reference, so both must outlive the runner's
    // use of it.
    runner.set_screenshot([this, &world](const std::string& file) { return shot(world, file); });
    if (m_window) runner.set_frame_hook([this, &world] { return show(world); });
}

bool DesktopViewer::shot(World& world, const std::string& file) {
    const OutputFolder out(m_options.shots);
    std::string problem;
    const int fd = out.open(file, problem);
    if (fd < 0) {
        world.log().error("could not save " + out.where(file) + ": " + problem);
        return false;
    }
    m_backend->draw_frame(world, {});
    bool saved = m_backend->save_png_to(fd);
    if (!saved) world.log().error("could not save " + out.where(file) + ": " + SDL_GetError());
    return saved;
}

int DesktopViewer::finish(World& world) {
    if (m_options.screenshot.empty()) return 0;
    return shot(world, m_options.screenshot) ? 0 : 1;
}

bool DesktopViewer::show(World& world) {
    // The scenario owns the pointer; the window answers only to its own keys.
    SDL_Event e;
    auto events = [&] {
        while (SDL_PollEvent(&e)) m_window->handle(e);
        return !m_window->closed();
    };
    if (!events()) return false;
    sdl::DrawOptions draw;
    draw.show_pointer = true;
    // The runner waits here while the window is paused, so no world time passes. The wait ends at
    // an event or after 200 ms, and the veiled picture is drawn again.
    while (m_window->paused()) {
        draw.paused = true;
        m_backend->draw_frame(world, draw);
        m_backend->present();
        SDL_WaitEventTimeout(nullptr, 200);
        if (!events()) return false;
        // Zero restarts the pace below, so the paused time is not caught up in a burst.
        m_due = 0;
    }
    draw.paused = false;
    draw.debug = m_window->debug();
    if (!world.scene_unstarted()) {
        m_backend->draw_frame(world, draw);
        m_backend->present();
    }

    // One simulated frame of 1/fps is shown for 1/fps of real time.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 step = static_cast<Uint64>(static_cast<double>(freq) / m_options.fps);
    const Uint64 now = SDL_GetPerformanceCounter();
    // A frame 10 ms late keeps its schedule and the next delays shrink to catch up; one more than
    // 250 ms late gives the lost time up.
    if (m_due == 0 || now > m_due + freq / 4) m_due = now;  // late: start the pace afresh
    m_due += step;
    if (m_due > now) SDL_Delay(static_cast<Uint32>((m_due - now) * 1000 / freq));
    return true;
}

}  // namespace crumb
