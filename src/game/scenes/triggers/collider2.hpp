#pragma once
// The multi-purpose trigger script of the baking scenes. Every entry into its
// trigger plays, in one fixed order, each case of its table (collider2.cpp) whose
// trigger name and entering object match: the pot take-out scene's cases beside
// that scene (collider2_scene5_2.cpp), the cream cone and the cake-setting spot
// beside the bonus scene that holds them (collider2_treats.cpp).

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/components.hpp"
#include "platform/script.hpp"

class collider2 : public crumb::ScriptOf<collider2> {
public:
    static constexpr const char* kClassName = "collider2";
    static void describe(crumb::ScriptTable<collider2>& t);

    void on_trigger_enter(crumb::Collider& other) override;

    crumb::Routine OnTriggerEnter2D(crumb::GameObject& item);
    // "Gud" and the sound "click4".
    void particlePlay();
    crumb::Routine particleComplete();

    using Case = trigger::Case<collider2>;

private:
    static std::span<const Case> cases();
};
