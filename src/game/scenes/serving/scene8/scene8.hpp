#pragma once
// The decoration scene, "Scene8": fruits, bunting flags and cream swirls, one
// kind after the other. Each tap on a design drops one more copy of its template
// ("f1 (n)", "b1 (n)", "j1 (n)") at a random spot on the cake "Cake_Delicious";
// the creams' confirmation settles every decoration onto the cake and tags it
// "eat", which makes it a piece to eat in the serving scene. The script sits on
// every category and confirm button; a press does what the pressed object's name
// says. The celebration loops for as long as the scene is open, one loop more at
// each confirmation.

#include <string>
#include <string_view>
#include <vector>

#include "game/toolkit/cooking_scene.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/script.hpp"

class scene8 : public CookingScene<scene8> {
public:
    static constexpr const char* kClassName = "scene8";
    static constexpr auto kBurst = completion::Burst::StandardThenClick;
    static constexpr std::string_view kLeadsTo = "Scene10";
    static void describe(crumb::ScriptTable<scene8>& t);

    // The decoration templates' names: a prefix, the choice number and ")".
    static std::string template_name(std::string_view prefix, int n);

    // The choice panels: 0 fruits, 1 bunting, 2 creams.
    std::vector<crumb::GameObject*> grids;
    // Where the decoration being placed goes.
    crumb::Vec3 position11;

    void start() override;
    void on_pointer_down() override;

    // Bound to the panels' design buttons with their choice number.
    void fruit_func(int n);
    void bunties_func(int n);
    void cream_func(int n);
    // For the content: "next" slides in.
    void f1();

    crumb::Routine particleComplete();

    // The decorated cake is done: a picture of it goes into the album "cakes".
    void before_leaving();
    static constexpr int kCakesKept = 24;

private:
    void confirm_pressed(int k);
    void creams_confirmed();
    void decoration_chosen(int k, int n);
};
