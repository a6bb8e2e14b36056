/*
 * Runs the colouring of the cake bed: seven parts are painted in turn, five of them then get a
 * pattern, and the next button slides in. Copies of the script sit on several objects, and a copy
 * reads a press by its own object's name, while shared progress lives in GameManager. A category
 * button opens a colour panel, and a colour choice brings the cone. Once a part's confirm flag and
 * cone-out flag are both up, update completes it and sets the next one going. kParts and kPatterns
 * hold what differs between the steps.
 */
#include "game/scenes/baking/scene66/scene6.hpp"

#include <array>
#include <string>
#include <string_view>

#include "game/ads/banner_request.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/choice_panels.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/content_list.hpp"
#include "game/toolkit/drag.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;
using tween_steps::bounce_x;

namespace {

// The bed parts in the order they are coloured (k = index + 1).
struct BedPart {
    std::string_view colour_op;  // the colour choice's method
    std::string_view category;   // its category button
    std::string_view bar;        // the button bar that holds that button
    scene6::Sprites scene6::*colours;
    std::string_view confirm;        // its confirm button
    std::string_view cone;           // its icing cone
    std::string_view colour_sprite;  // drawn only inside the revealed tiles
    std::string_view placed_sprite;  // the finished part
    bool GameManager::*ok_btn;
    bool GameManager::*cone_out;
    std::string_view dropped;  // the object that drops in when the part before is done
    float drop_y;
};

// Row order is the order of play, and complete(k) reads kParts[k] as the part that follows. The
// first row's dropped and drop_y are never read, as no part is done before it.
constexpr std::array<BedPart, 7> kParts = {{
    {"colored_base", "base_btn", "grid_buttons", &scene6::base_bed, "Ok_base", "cone",
     "base_colored", "base_colored_placed", &GameManager::ok_btn, &GameManager::cone_out, "", 0},
    {"colored_middle", "middle_btn", "grid_buttons", &scene6::middle_bed, "Ok_middle", "cone (1)",
     "middle_colored", "middle_colored_placed", &GameManager::ok_btn2, &GameManager::cone_out2,
     "middle", -1.24f},
    {"colored_pillar", "pillars_btn", "grid_buttons", &scene6::pillars, "Ok_pillars", "cone (2)",
     "pillars_colored", "pillars_colored_placed", &GameManager::ok_btn3, &GameManager::cone_out3,
     "pillars", 0.51f},
    {"colored_back", "bed_back", "grid_buttons", &scene6::back_bed, "Ok_back", "cone (3)",
     "back_colored", "back_colored_placed", &GameManager::ok_btn4, &GameManager::cone_out4, "back",
     0.7f},
    {"colored_middle_front", "middle_front_btn", "grid_buttons2", &scene6::middle_front,
     "Ok_middle_front", "cone (4)", "front_midddle_colored", "front_midddle_colored_placed",
     &GameManager::ok_btn5, &GameManager::cone_out5, "front_midddle", -1.59f},
    {"colored_front", "front_btn", "grid_buttons2", &scene6::front_bed, "Ok_front", "cone (5)",
     "front_colored", "front_colored_placed", &GameManager::ok_btn6, &GameManager::cone_out6,
     "front", -0.82f},
    {"colored_pillow", "pillow_btn", "grid_buttons2", &scene6::pillows, "Ok_pillow", "cone (6)",
     "pillow_colored", "pillow_colored_placed", &GameManager::ok_btn7, &GameManager::cone_out7,
     "pillow", -0.22f},
}};

// The pattern steps, one panel after the other (j = index + 1, panel grids[6 + j]).
struct PatternStep {
    std::string_view pattern_op;  // the pattern choice's method
    scene6::Sprites scene6::*patterns;
    std::string_view confirm;
    std::string_view placed_sprite;
    std::string_view routine;  // started when the step is confirmed
};

// The base and the pillars have no pattern step, and the order differs from kParts: the middle
// front is second here but fifth there. placed_sprite names the same objects as in kParts, so a
// pattern replaces the plain colour.
constexpr std::array<PatternStep, 5> kPatterns = {{
    {"middle_textures_fun", &scene6::middle_tex, "Ok_m_tex", "middle_colored_placed", "m_textures"},
    {"middle_front_textures_fun", &scene6::middle_front_tex, "Ok_mf_tex",
     "front_midddle_colored_placed", "mf_textures"},
    {"back_textures_fun", &scene6::back_tex, "Ok_b_tex", "back_colored_placed", "b_textures"},
    {"front_textures_fun", &scene6::Front_tex, "Ok_f_tex", "front_colored_placed", "f_textures"},
    {"pilow_textures_fun", &scene6::pillow_tex, "Ok_pillow_tex", "pillow_colored_placed",
     "pillow_textures"},
}};

constexpr float kPanelIn = 4.14f;
constexpr float kBasePanelIn = 4.35f;
constexpr float kPanelOut = 6.75f;
constexpr float kConfirmIn = 1.31f;  // in its parent's space
constexpr float kConfirmOut = 9.66f;
constexpr float kConeStart = 2.82f;

// The picture at a button's index, or null after reporting a button that points
// past the end of its list.
const Sprite* chosen(Context& c, std::string_view operation, const scene6::Sprites& list, int n) {
    // entry points at a slot in the list, and the slot itself may hold null; both cases come back
    // as null, so callers need one test.
    const auto* picture = content_list::entry(c, list, operation, n, "no picture at that index");
    return picture ? *picture : nullptr;
}

void set_active(GameObject* obj, bool active) {
    if (obj) obj->set_active(active);
}

}  // namespace

// The strings are the names by which methods and routines are called: complete builds "OnCone"
// plus k, and kPatterns holds the routine names. An entry renamed here must be renamed there too.
void scene6::describe(ScriptTable<scene6>& t) {
    t.field("base_bed", &scene6::base_bed);
    t.field("pillars", &scene6::pillars);
    t.field("back_bed", &scene6::back_bed);
    t.field("middle_bed", &scene6::middle_bed);
    t.field("middle_front", &scene6::middle_front);
    t.field("front_bed", &scene6::front_bed);
    t.field("pillows", &scene6::pillows);
    t.field("Front_tex", &scene6::Front_tex);
    t.field("back_tex", &scene6::back_tex);
    t.field("pillow_tex", &scene6::pillow_tex);
    t.field("middle_tex", &scene6::middle_tex);
    t.field("middle_front_tex", &scene6::middle_front_tex);
    t.field("grids", &scene6::grids);
    t.field("cones_Numb", &scene6::cones_Numb);
    t.field("icing_colours", &scene6::icing_colours);
    t.method("colored_base", &scene6::colored_base);
    t.method("colored_middle", &scene6::colored_middle);
    t.method("colored_pillar", &scene6::colored_pillar);
    t.method("colored_back", &scene6::colored_back);
    t.method("colored_middle_front", &scene6::colored_middle_front);
    t.method("colored_front", &scene6::colored_front);
    t.method("colored_pillow", &scene6::colored_pillow);
    t.method("middle_textures_fun", &scene6::middle_textures_fun);
    t.method("middle_front_textures_fun", &scene6::middle_front_textures_fun);
    t.method("back_textures_fun", &scene6::back_textures_fun);
    t.method("front_textures_fun", &scene6::front_textures_fun);
    t.method("pilow_textures_fun", &scene6::pilow_textures_fun);
    describe_completion(t);
    t.method("OnCone1", &scene6::OnCone1);
    t.method("OnCone2", &scene6::OnCone2);
    t.method("OnCone3", &scene6::OnCone3);
    t.method("OnCone4", &scene6::OnCone4);
    t.method("OnCone5", &scene6::OnCone5);
    t.method("OnCone6", &scene6::OnCone6);
    t.method("middle_textures", &scene6::middle_textures);
    t.method("goingOut", &scene6::goingOut);
    t.routine("particleComplete", &scene6::particleComplete);
    t.routine("m_textures", &scene6::m_textures);
    t.routine("mf_textures", &scene6::mf_textures);
    t.routine("b_textures", &scene6::b_textures);
    t.routine("f_textures", &scene6::f_textures);
    t.routine("pillow_textures", &scene6::pillow_textures);
}

// Every copy runs these; the copies' identical moves are dropped by the tweens.
void scene6::start() {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    // Only the first two pairs start afresh: the later parts' flags stay as an
    // earlier visit left them.
    gm.cone_out = gm.ok_btn = gm.cone_out2 = gm.ok_btn2 = false;
    gm.Choclate_count = 0;
    start_routine("particleComplete");
    ads::show_banner(c, BannerPosition::TopCcenter);
    c.main_camera().aspect = 1.5f;
    tween_steps::move_to(c, "Cake_Delicious",
                         TweenArgs::Hash("x", 0, "easetype", EaseType::linear, "speed", 10));
    tween_steps::move_to(c, "grid_buttons", bounce_x(0, 5).set("delay", 2));
}

// At most one part completes a frame: the first whose two flags are both up.
void scene6::update() {
    GameManager& gm = GameManager::Instance();
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        if (gm.*kParts[i].ok_btn && gm.*kParts[i].cone_out) {
            complete(static_cast<int>(i) + 1);
            return;
        }
    }
}

// The object's name decides what the press means, looked up in kParts first and then in kPatterns.
// Rows count from 0 and steps from 1: Ok_pillars is in row 2, so confirm_pressed(3) runs. A name
// in neither table does nothing.
void scene6::on_pointer_down() {
    const std::string& name = game_object().name();
    if (const auto press = choice_panels::press_of(name, kParts)) {
        if (press->confirm)
            confirm_pressed(press->kind + 1);
        else
            category_pressed(press->kind + 1);
        return;
    }
    for (std::size_t i = 0; i < kPatterns.size(); ++i)
        if (name == kPatterns[i].confirm) return pattern_confirmed(static_cast<int>(i) + 1);
}

GameObject* scene6::grid(int index) {
    return choice_panels::panel(ctx(), grids, index);
}

// A pressed button takes no second press.
void scene6::go_quiet() {
    if (auto* collider = game_object().get<BoxCollider>()) collider->set_enabled(false);
}

// Opens the colour panel of part k, from 1 to 7: pillars_btn gives k = 3, so grid_buttons moves
// aside to x -4 and grids[2] comes in to 4.14. The base's panel is found by name instead.
void scene6::category_pressed(int k) {
    Context& c = ctx();
    const BedPart& part = kParts[k - 1];
    go_quiet();
    invoke("particlePlay", 0.1);
    SharedClass::play_sound(c, "click");
    if (k > 1) SharedClass::enable_Rnderer(c, part.colour_sprite);
    tween_steps::move_to(c, part.bar, bounce_x(-4, 5));
    if (k == 1)
        tween_steps::move_to(c, "Base_Grid", bounce_x(kBasePanelIn, 20));
    else
        tween_steps::move_to(c, grid(k - 1), bounce_x(kPanelIn, 20));
    SharedClass::disable_animator(c, game_object().name());
}

// Can be called again before the part is complete: the cone returns, the paint is wiped and the
// count starts over. With 60 of the base cone's 122 tiles done, a new colour needs 122 again.
void scene6::colour_chosen(int k, int n) {
    Context& c = ctx();
    const BedPart& part = kParts[k - 1];
    const Sprite* picture = chosen(c, part.colour_op, this->*part.colours, n);
    if (!picture) return;
    choice_panels::offer_confirm(c, part.confirm, kConfirmIn);
    tween_steps::move_to(c, part.cone, bounce_x(kConeStart, 20));
    // Both pictures change together, so the colour stays the same when complete swaps the painted
    // sprite for the placed one.
    object_steps::set_picture(c, part.colour_sprite, picture);
    object_steps::set_picture(c, part.placed_sprite, picture);
    // The painting so far vanishes: the new colour shows only where the cone goes next.
    const std::vector<GameObject*> tiles = c.find_with_tag("dots");
    for (GameObject* tile : tiles)
        if (auto* mask = tile->get<SpriteMask>()) mask->set_enabled(false);
    // reveal switched these off on touch; a tile left off could not be painted or counted again.
    for (GameObject* tile : tiles)
        if (auto* collider = tile->get<BoxCollider>()) collider->set_enabled(true);
    GameManager::Instance().dotsCount_1 = 0;
    GameObject* cone = SharedClass::find(c, "AddDrag", part.cone);
    // cone_touched destroys the Drag at the threshold, so a cone called back needs a new one;
    // otherwise it keeps the one it has.
    if (cone && !cone->get<Drag>()) SharedClass::AddDrag(c, part.cone);
    if (cone) fill_cone(*cone, n);
}

// The cone holds the icing it paints with.
void scene6::fill_cone(GameObject& cone, int n) {
    if (n >= static_cast<int>(icing_colours.size())) return;
    for (GameObject* child : cone.transform().children())
        if (child->name() == "icing")
            if (auto* r = child->get<SpriteRenderer>()) r->color = icing_colours[n];
}

void scene6::confirm_pressed(int k) {
    Context& c = ctx();
    const BedPart& part = kParts[k - 1];
    // A second tap while the button leaves would send the gone panel off again.
    go_quiet();
    invoke("particlePlay", 0.1);
    // This alone does not finish the part: update waits for the cone's flag too, and the two may
    // be raised in either order.
    GameManager::Instance().*part.ok_btn = true;
    if (k == 1)
        tween_steps::move_to(c, "Base_Grid", bounce_x(kPanelOut, 20));
    else
        tween_steps::move_to(c, grid(k - 1), bounce_x(kPanelOut, 20));
    c.tweens().move_to(game_object(), bounce_x(kConfirmOut, 20));
}

// Closes part k and prepares part k + 1. For k = 4, kParts[4] is the middle front: its button
// wakes, grid_buttons2 slides in, front_midddle drops to y -1.59, grids[3] gives way to grids[4]
// and OnCone4 shows the fifth cone. After part 7 the way leads to the first pattern panel,
// grids[7].
void scene6::complete(int k) {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    const BedPart& part = kParts[k - 1];
    // Cleared at once because the copies share GameManager: the next copy's update finds the pair
    // down and does not complete the part again.
    gm.*part.ok_btn = false;
    gm.*part.cone_out = false;
    if (k < 7) object_steps::wake_button(c, kParts[k].category);
    SharedClass::stop_sound(c, "dragging");
    SharedClass::disable_Rnderer(c, part.colour_sprite);
    SharedClass::enable_Rnderer(c, part.placed_sprite);
    if (k < 7) {
        const BedPart& following = kParts[k];
        tween_steps::move_to(c, following.bar, bounce_x(0, 5));
        tween_steps::move_to(c, following.dropped,
                             TweenArgs::Hash("y", following.drop_y, "easetype",
                                             EaseType::easeInOutBounce, "speed", 5));
    }
    // The part's cone goes with it, even one a later colour choice called back.
    if (k <= static_cast<int>(cones_Numb.size())) set_active(cones_Numb[k - 1], false);
    set_active(grid(k - 1), false);
    set_active(grid(k), true);
    if (k < 7)
        invoke("OnCone" + std::to_string(k), 0.5);
    else
        invoke("middle_textures", 0.5);
    // The old tiles go now, half a second before the next cone is shown, so this sweep by tag does
    // not catch the grid that cone lays.
    for (GameObject* tile : c.find_with_tag("dots")) c.destroy(*tile);
}

void scene6::show_cone(int k) {
    set_active(content_list::object(ctx(), cones_Numb, "cones_Numb", k, "no cone at that index"),
               true);
}

void scene6::pattern_chosen(int j, int n) {
    Context& c = ctx();
    const PatternStep& step = kPatterns[j - 1];
    const Sprite* picture = chosen(c, step.pattern_op, this->*step.patterns, n);
    if (!picture) return;
    choice_panels::offer_confirm(c, step.confirm, kConfirmIn);
    object_steps::set_picture(c, step.placed_sprite, picture);
}

// Puts the panel of step j away and starts the routine that follows it. Ok_b_tex gives j = 3, so
// grids[9] leaves and b_textures runs.
void scene6::pattern_confirmed(int j) {
    Context& c = ctx();
    go_quiet();
    invoke("particlePlay", 0.1);
    tween_steps::move_to(c, grid(6 + j), bounce_x(kPanelOut, 20));
    c.tweens().move_to(game_object(), bounce_x(kConfirmOut, 20));
    start_routine(kPatterns[j - 1].routine);
}

// Swaps panel 6 + j for panel 7 + j, with j from 1 to 4: after step 3, grids[9] is switched off
// and grids[10] on. The first wait gives the old panel time to move out before it disappears.
Routine scene6::next_pattern_panel(int j) {
    co_await wait(0.2);
    set_active(grid(6 + j), false);
    set_active(grid(7 + j), true);
    co_await wait(0.2);
    tween_steps::move_to(ctx(), grid(7 + j), bounce_x(kPanelIn, 20));
}

// The method fixes the part and the caller passes only the picture index n, so the number must
// match the kParts row that has this method's name.
void scene6::colored_base(int n) {
    colour_chosen(1, n);
}
void scene6::colored_middle(int n) {
    colour_chosen(2, n);
}
void scene6::colored_pillar(int n) {
    colour_chosen(3, n);
}
void scene6::colored_back(int n) {
    colour_chosen(4, n);
}
void scene6::colored_middle_front(int n) {
    colour_chosen(5, n);
}
void scene6::colored_front(int n) {
    colour_chosen(6, n);
}
void scene6::colored_pillow(int n) {
    colour_chosen(7, n);
}
void scene6::middle_textures_fun(int n) {
    pattern_chosen(1, n);
}
void scene6::middle_front_textures_fun(int n) {
    pattern_chosen(2, n);
}
void scene6::back_textures_fun(int n) {
    pattern_chosen(3, n);
}
void scene6::front_textures_fun(int n) {
    pattern_chosen(4, n);
}
void scene6::pilow_textures_fun(int n) {
    pattern_chosen(5, n);
}

// Invoked by name from complete, with the number of the part just finished: OnCone1 runs after the
// base and shows the middle's cone. There is no OnCone7, as middle_textures follows the last part.
void scene6::OnCone1() {
    show_cone(1);
}
void scene6::OnCone2() {
    show_cone(2);
}
void scene6::OnCone3() {
    invoke("particlePlay", 0.1);
    show_cone(3);
}
void scene6::OnCone4() {
    show_cone(4);
}
void scene6::OnCone5() {
    show_cone(5);
}
void scene6::OnCone6() {
    show_cone(6);
}

// Runs half a second after part 7; complete has already switched grids[7] on, so only the slide is
// left.
void scene6::middle_textures() {
    tween_steps::move_to(ctx(), grid(7), bounce_x(kPanelIn, 20));
}

void scene6::goingOut() {
    GameManager::Instance().dotsCount_1 = 0;
}

// Without this the decorated cake would be unloaded with the scene.
void scene6::before_leaving() {
    Context& c = ctx();
    if (GameObject* cake = SharedClass::find(c, "dont_destroy_on_load", "Cake_Delicious"))
        c.dont_destroy_on_load(*cake);
}

std::span<const drag_extras::Extra> scene6::drag_extras() {
    using drag_extras::Test;
    using drag_extras::When;
    // static, because the returned span points into this array and must stay valid after the
    // function ends.
    static constexpr drag_extras::Extra kExtras[] = {
        {When::Press, Test::Tag, "cones11",
         [](Context& c) { SharedClass::play_sound(c, "dragging"); }},
        {When::Press, Test::Name, "cone",
         [](Context& c) {
             SharedClass::play_sound(c, "click5");
             SharedClass::play_sound(c, "dragging");
         }},
        {When::Release, Test::Tag, "cones11",
         [](Context& c) { SharedClass::stop_sound(c, "dragging"); }},
        {When::Release, Test::Name, "cone",
         [](Context& c) { SharedClass::stop_sound(c, "dragging"); }},
    };
    return kExtras;
}

Routine scene6::particleComplete() {
    return completion::two_stage(*this, {});
}
// Hands back the coroutine made by next_pattern_panel with the step number filled in, so kPatterns
// can start it by name alone.
Routine scene6::m_textures() {
    return next_pattern_panel(1);
}
Routine scene6::mf_textures() {
    return next_pattern_panel(2);
}
Routine scene6::b_textures() {
    return next_pattern_panel(3);
}
Routine scene6::f_textures() {
    return next_pattern_panel(4);
}

// The fifth step has no panel after it, and next_pattern_panel(5) would ask for grids[12], so the
// next button comes in instead.
Routine scene6::pillow_textures() {
    co_await wait(0.2);
    tween_steps::move_to(ctx(), "next", bounce_x(3.22f, 5));
}
