#pragma once
// The game in its window, in real time. Each frame: the window's events, then
// the world's frame exactly as the headless runner makes one (pointer and back
// key set, one step), then drawing, the picture on screen at the display's pace.

#include <functional>
#include <memory>
#include <optional>

#include "app/desktop/desktop_stats.hpp"
#include "app/desktop/desktop_window.hpp"
#include "app/desktop/quit_watch.hpp"
#include "app/session/options.hpp"
#include "backend/sdl/sdl_backend.hpp"

namespace crumb {

class World;

class DesktopLoop {
public:
    DesktopLoop(World& world, sdl::SdlBackend& backend, const Options& options);

    // Until the window closes, the game quits or SIGTERM or SIGINT comes (a frame
    // stuck then ends the process within a second); with --seconds, until that much
    // game time has passed (and --screenshot is saved then). The exit status.
    int run();
    // One frame: the window's events, the world's step, the drawing. False once the
    // run is over; status() is then its exit status. The desktop calls it in run(),
    // the browser from its animation frames.
    bool frame();
    int status() const { return m_status; }
    // Whether the last frame only kept the veiled picture up (window in the background).
    bool holding() const { return m_holding; }
    const FrameStats& stats() const { return m_stats; }
    // Called once a frame, after the world's step (or while the game holds still).
    void set_after_step(std::function<void()> hook) { m_after_step = std::move(hook); }

private:
    void pace(Uint64 frame_start);
    // --screenshot, below the output folder; false (with a line on stderr) when it fails.
    bool save_screenshot();
    std::string status_line() const;

    World& m_world;
    sdl::SdlBackend& m_backend;
    const Options& m_options;
    DesktopWindow m_window;
    QuitWatch m_quit;  // from here until the saves at the end are made
    FrameStats m_stats;
    double m_refresh_seconds = 1.0 / 60;
    double m_fps_shown = 0;
    Uint64 m_last = 0;
    bool m_first = true;
    bool m_audio_next = false;  // the sound device opens at the next frame's start
    bool m_holding = false;
    double m_fps_from = 0;
    long m_fps_frames = 0;
    int m_status = 0;
    std::function<void()> m_after_step;
};

// The player's game: the window, the session and the loop, made once; the desktop
// runs its frames in a loop, the browser hands frame() to its animation frames.
class PlayerGame {
public:
    explicit PlayerGame(const Options& options);  // status() != 0: it could not start
    ~PlayerGame();
    int status() const { return m_status; }
    World& world();
    sdl::SdlBackend& backend() { return *m_backend; }
    DesktopLoop& loop() { return *m_loop; }
    // Saves flushed, the figures printed with --stats; the run's exit status.
    int finish();

private:
    Options m_options;
    std::unique_ptr<sdl::SdlBackend> m_backend;
    std::unique_ptr<class GameSession> m_session;
    std::unique_ptr<DesktopLoop> m_loop;
    int m_status = 0;
    std::unique_ptr<class ProbeChannel> m_probe;
};

// A player's run in the window: saves under SDL's per-user folder unless --prefs
// says otherwise, and every outbound address behind the parental gate.
Options player_options(const Options& options);

// The whole desktop game: the window, the session, the loop, the saves at the end.
// (A --script in the window is played by the headless runner with a viewer.)
int run_desktop(const Options& options);

// Saves under SDL's per-user folder for the game ($XDG_DATA_HOME or
// ~/.local/share, then CrumbStudio/Crumb/ on Linux), the folder the headless
// runner's default uses too.
std::string desktop_prefs_path();

}  // namespace crumb
