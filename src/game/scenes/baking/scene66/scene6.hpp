#pragma once
// The colouring scene, "Scene66": the seven bed parts are painted one after the
// other with icing cones (each part: category button, colour panel, cone, confirm),
// five parts then get a pattern, and the cake "Cake_Delicious" leaves with the
// player into the next scenes. The script sits on the controller and on every
// category and confirm button; a press does what the pressed object's name says.
// Progress lives in GameManager's flag pairs, one per part.

#include <span>
#include <string_view>
#include <vector>

#include "game/toolkit/cooking_scene.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"
#include "platform/script.hpp"

class scene6 : public CookingScene<scene6> {
public:
    static constexpr const char* kClassName = "scene6";
    static constexpr auto kBurst = completion::Burst::StandardThenClick;
    static constexpr std::string_view kLeadsTo = "Scene7";
    static void describe(crumb::ScriptTable<scene6>& t);
    // The cones' pick-up and put-down sounds.
    static std::span<const drag_extras::Extra> drag_extras();

    using Sprites = std::vector<const crumb::Sprite*>;
    // Each bed part in every colour, by colour choice.
    Sprites base_bed, pillars, back_bed, middle_bed, middle_front, front_bed, pillows;
    // The patterned parts in every pattern, by pattern choice.
    Sprites Front_tex, back_tex, pillow_tex, middle_tex, middle_front_tex;
    // The twelve choice panels: 0 base, 1 middle, 2 pillars, 3 back, 4 middle front,
    // 5 front, 6 pillow, then the patterns of 7 middle, 8 middle front, 9 back,
    // 10 front, 11 pillow.
    std::vector<crumb::GameObject*> grids;
    // The icing cones in bed-part order, "cone" to "cone (6)".
    std::vector<crumb::GameObject*> cones_Numb;
    // The icing of each colour choice, for the icing seen in the cone (its child
    // named "icing"); a scene may leave it empty.
    std::vector<crumb::Color> icing_colours;

    void start() override;
    void update() override;
    void on_pointer_down() override;

    // Colour choices, bound to the colour panels' buttons with their index.
    void colored_base(int n);
    void colored_middle(int n);
    void colored_pillar(int n);
    void colored_back(int n);
    void colored_middle_front(int n);
    void colored_front(int n);
    void colored_pillow(int n);
    // Pattern choices, bound to the pattern panels' buttons.
    void middle_textures_fun(int n);
    void middle_front_textures_fun(int n);
    void back_textures_fun(int n);
    void front_textures_fun(int n);
    void pilow_textures_fun(int n);

    void OnCone1();
    void OnCone2();
    void OnCone3();
    void OnCone4();
    void OnCone5();
    void OnCone6();
    void middle_textures();
    void goingOut();
    // Before the exit: the cake goes along into the next scenes.
    void before_leaving();

    crumb::Routine particleComplete();
    crumb::Routine m_textures();
    crumb::Routine mf_textures();
    crumb::Routine b_textures();
    crumb::Routine f_textures();
    crumb::Routine pillow_textures();

private:
    void go_quiet();
    void category_pressed(int k);
    void colour_chosen(int k, int n);
    void fill_cone(crumb::GameObject& cone, int n);
    void confirm_pressed(int k);
    void complete(int k);
    void show_cone(int k);
    void pattern_chosen(int j, int n);
    void pattern_confirmed(int j);
    crumb::Routine next_pattern_panel(int j);
    crumb::GameObject* grid(int index);
};
