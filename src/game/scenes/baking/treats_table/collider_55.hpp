#pragma once
// The pen's spot: a pen (tag "pens") that reaches the object "collider_55" stops
// there, can no longer be dragged or touched, and starts its drawing animation.

#include "platform/components.hpp"
#include "platform/script.hpp"

class collider_55 : public crumb::ScriptOf<collider_55> {
public:
    static constexpr const char* kClassName = "collider_55";
    static void describe(crumb::ScriptTable<collider_55>&) {}

    void on_trigger_enter(crumb::Collider& other) override;
    crumb::Routine OnTriggerEnter2D(crumb::GameObject& pen);
};
