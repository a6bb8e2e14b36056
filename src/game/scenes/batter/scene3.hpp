#pragma once
// The ingredients scene, "Scene3": each ingredient button brings its container in,
// caps come off with a tap, and the bowl trigger (collider1) does the pouring. The
// script sits on the scene's controller and on every button and cap; a press does
// what the name of the pressed object says.

#include <vector>

#include "platform/resources.hpp"
#include "platform/script.hpp"

class scene3 : public crumb::ScriptOf<scene3> {
public:
    static constexpr const char* kClassName = "scene3";
    static void describe(crumb::ScriptTable<scene3>& t);

    // One picture per fruit of the selection screen, by its number.
    std::vector<const crumb::Sprite*> array_fruits;

    void start() override;
    void on_pointer_down() override;

    // Completion calls of the caps' moves: the bottle can be dragged once its cap
    // has gone.
    void MilkBottle();
    void water_bottle();
    void particlePlay();
    void next();

private:
    void ingredient_button(std::string_view extra_sound, std::string_view container, float x,
                           bool hint);
    void cap(float x, float y, std::string_view on_complete);
};
