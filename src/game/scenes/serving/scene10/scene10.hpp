#pragma once
// The serving scene, "Scene10": the cake "Cake_Delicious" comes in from the
// decoration scene, two characters blink, a celebration loops, the cover lifts
// after 3 s, and the child eats. Every piece tagged "eat" gets a collider, the
// bite handler and its own copy of this script, which counts the bites on that
// piece; the eighth bite of one piece finishes the whole cake, and the scene's own
// copy cheers ("yum"). "next" goes back to the main menu.

#include <string_view>

#include "game/toolkit/cooking_scene.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

class scene10 : public CookingScene<scene10> {
public:
    static constexpr const char* kClassName = "scene10";
    static constexpr auto kBurst = completion::Burst::Standard;
    static constexpr std::string_view kLeadsTo = "MainScene11";
    static constexpr int kBitesToFinish = 8;
    static void describe(crumb::ScriptTable<scene10>& t);

    // Bites taken from the piece this copy sits on.
    int count = 0;

    void awake() override;
    void start() override;
    void on_pointer_down() override;

    crumb::Routine start_sequence();
    crumb::Routine particleComplete();
    crumb::Routine close_eyes_anim();
    crumb::Routine close_eyes_anim1();
    // The whole cake is eaten: "yum" - a cheer, stars, and the animals hopping for joy.
    crumb::Routine yum();
    static constexpr int kHops = 3;
    static constexpr float kHopHeight = 0.45f;
    static constexpr double kHopSeconds = 0.22;

    // The table is cleared before the loading screen opens.
    void before_leaving();

private:
    crumb::Routine blink(std::string_view eyes, double closed, double open, const char* again);
    void equip_pieces();
};
