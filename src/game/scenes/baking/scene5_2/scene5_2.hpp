#pragma once
// The pot take-out scene, "Scene5_2": twice the child lifts the baked cake out of
// "pot_1" with the lifting tool and sets it down ("Next_pots" then sends pot and
// tool off and the scene reopens itself); in the third stage, in place, the
// second pot is dragged to where it turns over, the turned-down pot is tapped and
// lifted off the cake, and "next" leads to the colouring scene. The tool and the
// pot are received by collider2's take-out cases (collider2_scene5_2.cpp).
// GameManager.takeOut_baked counts the finished passes. The script sits on
// "Next_pots" and "pot_turned_down"; a press does what the object's name says.

#include <string_view>

#include "game/toolkit/cooking_scene.hpp"
#include "platform/routine.hpp"

class scene5_2 : public CookingScene<scene5_2> {
public:
    static constexpr const char* kClassName = "scene5_2";
    static constexpr auto kBurst = completion::Burst::GudAndClick4;
    static constexpr std::string_view kLeadsTo = "Scene66";
    static void describe(crumb::ScriptTable<scene5_2>& t);

    void start() override;
    void on_pointer_down() override;

    // Completion targets of the moves below.
    void ReplayScene();
    void Next_button();
    void f2();

    crumb::Routine particleComplete();

private:
    crumb::Routine start_steps();
    void next_pots();
    void lift_pot();
};
