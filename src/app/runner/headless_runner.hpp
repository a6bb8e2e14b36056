#pragma once
// Plays a scenario (or a number of seconds) on a world in fixed steps.

#include <functional>
#include <string>
#include <vector>

#include "app/runner/hint_hand_watch.hpp"
#include "app/runner/pointer_feed.hpp"
#include "app/runner/scenario.hpp"
#include "engine/scene/world.hpp"

namespace crumb {

class HeadlessRunner {
public:
    HeadlessRunner(World& world, double fps) : m_world(world), m_fps(fps) {}

    // Exit status: 0 the scenario ran to its end (or the game quit), 1 a step failed,
    // 2 the content was refused.
    int run(const std::vector<ScenarioStep>& steps, const std::string& file);
    int run_seconds(double seconds);

    // Saves a picture of the current frame; set by builds that can draw.
    void set_screenshot(std::function<bool(const std::string& file)> shot) {
        m_shot = std::move(shot);
    }
    // Called after every frame, e.g. to show it; false stops the run (its window closed).
    void set_frame_hook(std::function<bool()> hook) { m_frame_hook = std::move(hook); }
    // Checked after every frame; true ends the run there as if the script had ended
    // (status 0). Null: never.
    void set_stop_when(std::function<bool()> stop) { m_stop_when = std::move(stop); }
    // Whether a full-screen ad takes the pointer from the game, as in the window.
    // Scenario lines are not stopped by ads (headless ads end by themselves); the
    // mash, like a child, is.
    void set_ads_cover_pointer(bool on) { m_world.set_ads_cover_pointer(on); }
    // Whether the end of a script names the loops still playing (on by default; off
    // where the script is only the start of a longer run, as for the mash).
    void set_report_loops(bool on) { m_report_loops = on; }

    // Resolution of scenario names: "NAME", "@ClassName", "#tag".
    GameObject* resolve(const std::string& name) const;
    // As resolve, or "PARENT/CHILD" for a child by its name under an object.
    GameObject* resolve_path(const std::string& path) const;
    // Screen point a tap on the object aims at.
    Vec2 aim_point(const GameObject& obj) const;
    std::string describe(const std::string& name) const;
    // The screen point where the main camera sees a world point.
    Vec2 screen_of(Vec2 world) const;

    // The pointer and the keys as a player works them, through the same pointer
    // path as the window's mouse. Each lasts whole frames of 1/fps and returns false
    // once the run must stop (the game quit, the content was refused).
    bool press_at(Vec2 screen);  // one frame
    bool move_to(Vec2 screen);   // one frame; a drag while pressed
    bool release_pointer();      // one frame
    bool tap_at(Vec2 screen);    // pressed in one frame, released in the next
    // Pressed at the first point, then one step a frame at an even speed along the
    // path for `seconds`, then released.
    bool drag_along(const std::vector<Vec2>& screen_points, double seconds);
    bool back_key();  // held for one frame
    bool frames_for(double seconds);
    bool next_frame() { return frame(1.0 / m_fps); }
    double fps() const { return m_fps; }

    // --- for the scenario lines (scenario_lines.cpp) ----------------------------
    World& world() { return m_world; }
    bool frame(double dt);  // false once the run must stop
    // Logs "PLACE: LINE: why" as an error; false.
    bool fail(const ScenarioStep& s, const std::string& file, const std::string& why);
    // Where a step stands: its own file (an included one's) and line.
    static std::string place_of(const ScenarioStep& s, const std::string& file);
    std::string call_problem(const GameObject& obj, const ScenarioStep& s) const;
    // One "playing:" line per looping sound or stream playing now ("nothing" if none).
    void print_playing();
    // Frames until `reached`; the step fails with "why() after S s" once the
    // step's seconds have passed.
    Played until(const ScenarioStep& s, const std::string& file,
                 const std::function<bool()>& reached, const std::function<std::string()>& why);
    // Saves a picture of the frame; a build that cannot draw only warns.
    Played shot(const ScenarioStep& s, const std::string& file);

private:
    int status_after_stop() const;
    // At the end of a scenario: a warning for each loop still playing that is not
    // meant to play on (not ambient).
    void report_loops_left_playing();

    World& m_world;
    double m_fps;
    PointerFeed m_pointer;
    HintHandWatch m_hint_hands;
    bool m_back = false;
    bool m_report_loops = true;
    std::function<bool(const std::string&)> m_shot;
    std::function<bool()> m_frame_hook;
    std::function<bool()> m_stop_when;
};

}  // namespace crumb
