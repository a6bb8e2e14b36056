#pragma once
// The assembly scene, "Scene7": the coloured bed is dressed with pieces chosen
// from design panels, one kind after the other (pillars, back, front, base, then
// trees). Each kind: its category button brings its panel, a design drops its
// piece into place, the confirm button wakes the next kind. The pieces hang under
// "decor_Objects", which joins the cake "Cake_Delicious" at the trees'
// confirmation, so they go on with it into the decoration and serving scenes.
// The script sits on every category and confirm button; a press does what the
// pressed object's name says. Progress lives in colliders and positions.

#include <string_view>
#include <vector>

#include "game/toolkit/cooking_scene.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"
#include "platform/script.hpp"

class scene7 : public CookingScene<scene7> {
public:
    static constexpr const char* kClassName = "scene7";
    static constexpr auto kBurst = completion::Burst::StandardThenClick;
    static constexpr std::string_view kLeadsTo = "Scene8";
    static void describe(crumb::ScriptTable<scene7>& t);

    using Sprites = std::vector<const crumb::Sprite*>;
    // The designs of each kind, by choice number.
    Sprites pillar_s, back_s, front_s, base_s;
    // The choice panels: 0 pillars, 1 back, 2 front, 3 base, 4 trees.
    std::vector<crumb::GameObject*> grids;

    void start() override;
    void on_pointer_down() override;

    // Bound to the panels' design buttons with their choice number.
    void pillars_Func(int n);
    void back_Func(int n);
    void front_Func(int n);
    void base_Func(int n);
    // Each tree drops its own piece; the number is not used.
    void tree1(int n);
    void tree2(int n);
    void tree3(int n);

    crumb::Routine particleComplete();

private:
    void confirm_pressed(int k);
    void design_chosen(int kind, int n);
};
