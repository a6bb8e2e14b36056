#pragma once
// Plays a scenario (or a number of seconds) on a world in fixed steps.

#include <functional>
#include <string>
#include <vector>

#include "app/scenario.hpp"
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

    // Resolution of scenario names: "NAME", "@ClassName", "#tag".
    GameObject* resolve(const std::string& name) const;
    // Screen point a tap on the object aims at.
    Vec2 aim_point(const GameObject& obj) const;
    std::string describe(const std::string& name) const;

private:
    bool frame(double dt);  // false once the run must stop
    bool frames_for(double seconds);
    int status_after_stop() const;
    bool fail(const ScenarioStep& s, const std::string& file, const std::string& why);

    World& m_world;
    double m_fps;
    Vec3 m_pointer;
    bool m_held = false;
    bool m_pressed = false;
    bool m_released = false;
    bool m_back = false;
    std::function<bool(const std::string&)> m_shot;
    std::function<bool()> m_frame_hook;
};

}  // namespace crumb
