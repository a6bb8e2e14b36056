#pragma once
// The second multi-purpose trigger script. Every entry into its trigger writes
// "OnTriggerEnter" and then plays, in one fixed order, each case of its table
// whose trigger name (and entering object) match; each scene keeps its rows and
// their steps in its own folder (scene6/collider_script_scene6.cpp for the oven of
// "Scene6": "collidebake" takes a grill in, "collidebake1" lets it out) and adds
// them in its register function, in the game's order of scenes.

#include <span>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/components.hpp"
#include "platform/script.hpp"

class ColliderScript : public crumb::ScriptOf<ColliderScript> {
public:
    static constexpr const char* kClassName = "ColliderScript";
    static void describe(crumb::ScriptTable<ColliderScript>& t);

    // Switched on when all six wall parts are in their slots.
    crumb::GameObject* grid1 = nullptr;

    void on_trigger_enter(crumb::Collider& other) override;

    // One entry into the trigger: the cases, in their fixed order.
    crumb::Routine OnTriggerEnter2D(crumb::GameObject& item);

    using Case = trigger::Case<ColliderScript>;
};
