#pragma once
// Every tap gets an answer. A press that reaches nothing live lands either on
// something resting (a button not awake yet, a finished piece, a switch that is
// busy): it wiggles a little and makes a soft sound; or on empty space: a small
// sparkle where the finger is. Neither reaches a script: the wiggle turns the
// picture and puts it back exactly, and only on something no collider of which is
// live, that no tween or animation is moving.
//
// On when the settings give "feedback.taps" = "true"; the sound and sparkle come
// from the content's template "tap_answer". Traced as "tap".

#include <vector>

#include "platform/game_object.hpp"
#include "platform/math.hpp"

namespace crumb {

class World;

class TapAnswer {
public:
    void scene_opened();
    // A press that reached nothing live; `ui_resting` is a button under it that
    // cannot be used now (it is the one to wiggle).
    void unanswered(World& world, Vec2 screen, GameObject* ui_resting);
    void frame(World& world);

    static constexpr double kWiggleSeconds = 0.36;
    static constexpr float kWiggleDegrees = 7;

private:
    bool on(World& world);
    GameObject* resting_at(World& world, Vec2 screen) const;
    GameObject* answer_object(World& world);
    void wiggle(World& world, GameObject& obj);

    int m_on = -1;  // unread
    ObjectId m_answer = 0;
    struct Wiggle {
        ObjectId id = 0;
        double start = 0;
        Vec3 base;
        float last_z = 0;
    };
    std::vector<Wiggle> m_wiggles;
};

}  // namespace crumb
