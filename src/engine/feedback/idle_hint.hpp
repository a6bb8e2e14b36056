#pragma once
// The idle hint: when the child has reached nothing for a while although the scene
// has something live, a hand shows it: over a thing to tap it bobs, from a thing
// that is carried it travels to where the thing goes, then it fades. Any touch
// hides it, and it never shows while one of the scene's own hint hands does.
//
// On when the settings give "feedback.idle_seconds"; the hand is the content's
// template "hand_idle" (a canvas holding the picture "hand_idle"). Traced as "hint".

#include <string>

#include "engine/feedback/live_things.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"

namespace crumb {

class World;

class IdleHint {
public:
    void scene_opened();
    // A press this frame; `reached` when it went to something live.
    void pressed(World& world, bool reached);
    void frame(World& world);

    // The hand's way through one showing, in seconds.
    static constexpr double kFadeIn = 0.25, kTapShow = 2.4, kCarryFrom = 0.5, kCarry = 1.2,
                            kCarryHold = 0.4, kFadeOut = 0.35;

private:
    void show(World& world);
    void hide(World& world, std::string_view why);
    void place(World& world, Vec2 screen, float alpha);
    bool quiet(World& world) const;

    double m_idle_seconds = -1;  // off
    bool m_read_settings = false;
    double m_idle_since = 0;
    bool m_shown = false;
    double m_shown_at = 0;
    ObjectId m_target = 0;
    ObjectId m_drop = 0;  // where a carried thing goes; 0: a tap
    ObjectId m_hand_root = 0;
    unsigned m_turn = 0;
    mutable SceneHints m_scene_hints;
};

}  // namespace crumb
