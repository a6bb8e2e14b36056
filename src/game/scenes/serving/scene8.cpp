/*
 * Lets the child decorate the cake one kind after the other. A press is matched by the pressed
 * object's name to a row of kKinds, and the row's index selects the panel, the template prefix and
 * the button to wake. Design buttons lead to decoration_chosen, which places a template's copy at
 * a random spot and hangs it on the cake. Confirming a kind sends its panel away and wakes the
 * next button; confirming the creams instead retags the placed pieces and brings in "next".
 */
#include "game/scenes/serving/scene8.hpp"

#include <array>
#include <string>
#include <string_view>

#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "platform/components.hpp"

using namespace crumb;

namespace {

// The kinds in the order they are decorated (k = index, also the panel's index).
struct Kind {
    std::string_view category;  // its category button
    std::string_view confirm;   // its confirm button
    std::string_view prefix;    // of its templates' names
    // Empty for the creams: confirm_pressed hands k == 2 to creams_confirmed before this is read.
    std::string_view wakes;     // the category button its confirmation wakes
};

constexpr std::array<Kind, 3> kKinds = {{
    {"fruit_btn", "Ok_fruits", "f1 (", "bunties_btn"},
    {"bunties_btn", "Ok_bunties", "b1 (", "cream_btn"},
    {"cream_btn", "Ok_creams", "j1 (", ""},
}};

// Placed decorations carry this tag until the creams are confirmed, then "eat".
constexpr std::string_view kPlacedTag = "fruits_11";
constexpr std::string_view kEdibleTag = "eat";

// The spots decorations land on, in the world.
constexpr float kSpotLeft = -1.44f, kSpotRight = 1.24f;
constexpr float kSpotBottom = -2.94f, kSpotTop = 1.25f;
constexpr float kSettledDepth = -3.72f;  // in the cake's space

constexpr float kPanelIn = 4.23f;
constexpr float kPanelOut = 8.23f;
constexpr float kConfirmIn = 2.3f;  // in its parent's space
constexpr float kConfirmOut = 8;
constexpr float kBarIn = -0.29f;
constexpr float kNextIn = 3.92f;
constexpr float kNextRest = 3.6f;

TweenArgs bounce_x(float x) {
    return TweenArgs::Hash("x", x, "easetype", EaseType::easeInOutBounce);
}

// A null object is skipped, so callers can pass on what grid() returned without checking it.
void move(Context& c, GameObject* obj, const TweenArgs& args) {
    if (obj) c.tweens().move_to(*obj, args);
}

void move(Context& c, std::string_view name, const TweenArgs& args) {
    move(c, SharedClass::find(c, "move_to", name), args);
}

}  // namespace

// Prefix "f1 (" with n = 3 gives "f1 (3)"; the opening bracket is already in the prefix, and n is
// not checked here.
std::string scene8::template_name(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n) + ")";
}

void scene8::describe(ScriptTable<scene8>& t) {
    t.field("grids", &scene8::grids);
    t.method("fruit_func", &scene8::fruit_func);
    t.method("bunties_func", &scene8::bunties_func);
    t.method("cream_func", &scene8::cream_func);
    t.method("f1", &scene8::f1);
    describe_completion(t);
    t.routine("particleComplete", &scene8::particleComplete);
}

// Every copy runs these; the copies' identical moves of the bar are dropped by
// the tweens.
void scene8::start() {
    Context& c = ctx();
    start_routine("particleComplete");
    c.main_camera().aspect = 1.5f;
    move(c, "grid_buttons", bounce_x(kBarIn).set("speed", 20));
}

void scene8::on_pointer_down() {
    const std::string& name = game_object().name();
    // The first row whose category or confirm name equals the object's name decides the press;
    // with no match the press does nothing.
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        if (name == kKinds[k].category) return category_pressed(static_cast<int>(k));
        if (name == kKinds[k].confirm) return confirm_pressed(static_cast<int>(k));
    }
}

// Returns null after reporting a content error when the index is out of range or the slot is
// empty, so a missing panel does not stop the rest of the press.
GameObject* scene8::grid(int index) {
    if (index >= 0 && index < static_cast<int>(grids.size()) && grids[index]) return grids[index];
    ctx().content_error("grids", std::to_string(index), "no panel at that index");
    return nullptr;
}

void scene8::category_pressed(int k) {
    Context& c = ctx();
    invoke("particlePlay", 0.1);
    object_steps::set_collider(game_object(), false);
    object_steps::set_animator(game_object(), false);
    // The first kind has no panel before it; without this test grid(-1) would report a content
    // error.
    if (k > 0)
        if (GameObject* previous = grid(k - 1)) previous->set_active(false);
    GameObject* panel = grid(k);
    if (panel) panel->set_active(true);
    move(c, panel, bounce_x(kPanelIn).set("time", 0.5).set("delay", 0.5));
    c.tweens().rotate_to(game_object(), TweenArgs::Hash("z", 0, "easetype", EaseType::linear,
                                                        "time", 0.5, "delay", 0.5));
}

// k arrives as 0, 1 or 2 from fruit_func, bunties_func and cream_func and indexes kKinds
// unchecked; n is the number in the template's name.
void scene8::decoration_chosen(int k, int n) {
    Context& c = ctx();
    const Kind& kind = kKinds[static_cast<std::size_t>(k)];
    invoke("particlePlay", 0.1);
    c.log().info("innn");
    position11 =
        Vec3(c.random_range(kSpotLeft, kSpotRight), c.random_range(kSpotBottom, kSpotTop), 0);
    move(c, kind.confirm, bounce_x(kConfirmIn).set("speed", 20).set("islocal", true));
    // A number with no template places nothing (the engine reports the name once).
    GameObject* copy = c.instantiate(template_name(kind.prefix, n));
    if (!copy) return;
    // The spot is in world space, so it is set before the piece is hung under the cake; with no
    // cake found, the parent is left alone.
    copy->transform().set_position(position11);
    copy->transform().set_euler_angles({0, 0, 0});
    if (GameObject* cake = SharedClass::find(c, "change_Parent", "Cake_Delicious"))
        copy->transform().set_parent(cake, true);
}

void scene8::confirm_pressed(int k) {
    // The creams are the last kind: no button is left to wake, and the placed pieces have to be
    // made edible.
    if (k == 2) return creams_confirmed();
    Context& c = ctx();
    invoke("particlePlay", 0.1);
    move(c, &game_object(), bounce_x(kConfirmOut).set("speed", 20).set("delay", 0.2));
    move(c, grid(k), bounce_x(kPanelOut).set("time", 0.5));
    const std::string_view wakes = kKinds[static_cast<std::size_t>(k)].wakes;
    SharedClass::enable_animator(c, wakes);
    SharedClass::enable_boxcollider(c, wakes);
    completion::celebrate(*this);
}

// Every decoration placed so far, whatever its kind, becomes a piece to eat.
void scene8::creams_confirmed() {
    Context& c = ctx();
    invoke("particlePlay", 0.1);
    move(c, "next", bounce_x(kNextIn).set("delay", 0.2));
    move(c, &game_object(), bounce_x(kConfirmOut).set("speed", 20).set("delay", 0.2));
    move(c, grid(2), bounce_x(kPanelOut).set("time", 0.5));
    move(c, "basket", bounce_x(kConfirmOut).set("speed", 20));
    completion::celebrate(*this);
    for (GameObject* piece : c.find_with_tag(kPlacedTag))
        c.tweens().move_to(*piece, TweenArgs::Hash("z", kSettledDepth, "islocal", true));
    GameObject* cake = SharedClass::find(c, "change_Parent", "Cake_Delicious");
    for (GameObject* piece : c.find_with_tag(kPlacedTag))
        if (cake) piece->transform().set_parent(cake, true);
    // Retagging comes last because both loops above find the pieces by kPlacedTag; it happens even
    // when no cake was found.
    for (GameObject* piece : c.find_with_tag(kPlacedTag)) piece->set_tag(std::string(kEdibleTag));
    SharedClass::nextGlimo(c, kNextRest);
}

void scene8::fruit_func(int n) {
    decoration_chosen(0, n);
}
void scene8::bunties_func(int n) {
    decoration_chosen(1, n);
}
void scene8::cream_func(int n) {
    decoration_chosen(2, n);
}

// Brings "next" to the same x as creams_confirmed does, but without the 0.2 delay.
void scene8::f1() {
    move(ctx(), "next", bounce_x(kNextIn));
}

Routine scene8::particleComplete() {
    return completion::two_stage(*this, {.looping = true});
}
