#pragma once
// The ingredients scene, "Scene3": each ingredient button brings its container in,
// caps come off with a tap, and the bowl trigger (collider1) does the pouring. The
// script sits on the scene's controller and on every button and cap; a press does
// what the name of the pressed object says.

#include <span>
#include <string_view>
#include <vector>

#include "game/toolkit/cooking_scene.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "platform/resources.hpp"
#include "platform/script.hpp"

class scene3 : public CookingScene<scene3> {
public:
    static constexpr const char* kClassName = "scene3";
    static constexpr auto kBurst = completion::Burst::GudTempThenStandard;
    static constexpr std::string_view kLeadsTo = "Scene3.1";
    static void describe(crumb::ScriptTable<scene3>& t);

    // What a press or release of this scene's Drag objects adds.
    static std::span<const drag_extras::Extra> drag_extras();

    // One picture per fruit of the selection screen, by its number.
    std::vector<const crumb::Sprite*> array_fruits;

    void start() override;
    void on_pointer_down() override;

    // Completion calls of the caps' moves: the bottle can be dragged once its cap
    // has gone.
    void MilkBottle();
    void water_bottle();
    // The juice machine scene tells by SceneCount which scene it is in.
    void before_leaving();

private:
    void ingredient_button(std::string_view extra_sound, std::string_view container, float x,
                           bool hint);
    void cap(float x, float y, std::string_view on_complete);
};
