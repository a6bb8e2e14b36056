#pragma once
// The multi-purpose trigger script of the baking scenes. Every entry into its
// trigger plays, in one fixed order, each case of its table whose trigger name and
// entering object match. Each scene keeps its rows in its own folder and adds them
// in its register function: the pot take-out scene's (scene5_2/collider2_scene5_2.cpp),
// the cream cone and the cake-setting spot of the bonus table
// (treats_table/collider2_treats.cpp).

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
};
