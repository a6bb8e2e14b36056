#pragma once
// The bite handler on an edible piece: a press takes a bite where the finger is.

#include <optional>

#include "game/scenes/serving/scene10/final_scene.hpp"
#include "platform/math.hpp"
#include "platform/script.hpp"

class EatScript : public crumb::ScriptOf<EatScript> {
public:
    static constexpr const char* kClassName = "EatScript";
    static void describe(crumb::ScriptTable<EatScript>&) {}

    void awake() override;
    void on_pointer_down() override;

private:
    crumb::Vec3 offset;  // the pointer's world point at the last press
    std::optional<FinalScene> fsScript;
};
