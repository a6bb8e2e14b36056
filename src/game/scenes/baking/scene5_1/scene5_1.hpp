#pragma once
// The oven scene, "Scene5_1": the child opens the door, slides a tray in, closes
// the door, switches the oven on and watches ten seconds of baking (the raw cake
// fades into the baked one), switches it off and takes the tray out. The first
// visit bakes both trays and ends with "Next_pots", which sends them off and
// reopens the scene; the second bakes tray 1 once more and ends with "next". The
// trays go in and out through collider1's oven cases (collider1_scene5_1.cpp).
// The script sits on the door pictures, the switches and "Next_pots"; a press
// does what the pressed object's name says.

#include <span>
#include <string_view>

#include "game/toolkit/cooking_scene.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"
#include "platform/routine.hpp"

class scene5_1 : public CookingScene<scene5_1> {
public:
    static constexpr const char* kClassName = "scene5_1";
    static constexpr auto kBurst = completion::Burst::Standard;
    static constexpr std::string_view kLeadsTo = "Scene66";
    static constexpr double kBakeSeconds = 10;
    static void describe(crumb::ScriptTable<scene5_1>& t);
    // A tray picked up shows where it goes: into the oven raw, onto the table baked.
    static std::span<const drag_extras::Extra> drag_extras();

    // The tray's star, gold once its oven has been switched on.
    const crumb::Sprite* inside1 = nullptr;
    const crumb::Sprite* inside2 = nullptr;
    // Each tray's raw cake (faded out while baking) and baked cake (faded in).
    crumb::GameObject* inside_1 = nullptr;
    crumb::GameObject* inside_11 = nullptr;
    crumb::GameObject* inside_2 = nullptr;
    crumb::GameObject* inside_22 = nullptr;

    void start() override;
    void on_pointer_down() override;

    void off_Oven();
    // Completion target of the last tray leaving after "Next_pots".
    void ReplayScene();
    void before_leaving();
    void after_leaving();

    crumb::Routine particleComplete();
    // One tenth of alpha a second towards opaque / clear, on a fresh copy each step.
    crumb::Routine alpha_full(crumb::GameObject& obj);
    crumb::Routine alpha_zero(crumb::GameObject& obj);

    // The alpha one fade step leads to, kept on the tenths so ten steps are exact.
    static float step_up(float alpha);
    static float step_down(float alpha);

private:
    struct Press {
        std::string_view object;
        void (scene5_1::*handler)();
    };
    static const Press* press_for(std::string_view object);

    void open_door();
    void close_door();
    void switch_on();
    void switch_off();
    void next_pots();
    void fade(crumb::GameObject* obj, bool in, std::string_view field);
    static void show_at(crumb::GameObject* obj, float alpha);
};
