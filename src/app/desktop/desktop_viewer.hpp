#pragma once
// Pictures for a run in the headless runner's fixed steps: drawn offscreen with
// --headless --render (for `shot` lines and --screenshot), or shown in a window
// at real-time pace, with the scenario's pointer drawn, when a --script is played
// without --headless, so a person can watch the playthrough.

#include <memory>
#include <string>

#include "app/desktop/desktop_window.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/session/options.hpp"
#include "backend/sdl/sdl_backend.hpp"

namespace crumb {

class DesktopViewer {
public:
    // Null, after a line on standard error, when SDL cannot draw here.
    static std::unique_ptr<DesktopViewer> open(const Options& options);

    Backend& backend() { return *m_backend; }
    // Draws for the runner's `shot` lines and, in a window, shows every frame, with
    // the ads of the networks the world was given.
    void attach(HeadlessRunner& runner, World& world, SimulatedAdNetworks& ads);
    // Once the run is over: saves --screenshot. The exit status for that.
    int finish(World& world);
    // Draws the world's frame and saves it as a PNG.
    bool shot(World& world, const std::string& file);

private:
    DesktopViewer(const Options& options, std::unique_ptr<sdl::SdlBackend> backend);
    bool show(World& world);

    const Options& m_options;
    std::unique_ptr<sdl::SdlBackend> m_backend;
    std::unique_ptr<DesktopWindow> m_window;  // only when a window shows the run
    Uint64 m_due = 0;                         // when the next frame should be on screen
};

}  // namespace crumb
