#pragma once
// The second multi-purpose trigger script. Every entry into its trigger writes
// "OnTriggerEnter" and then plays, in one fixed order, each case of its table
// (collider_script.cpp) whose trigger name (and entering object) match; each scene
// keeps its cases' steps beside its own script (collider_script_scene6.cpp for the
// oven of "Scene6": "collidebake" takes a grill in, "collidebake1" lets it out).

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

private:
    static std::span<const Case> cases();
};
