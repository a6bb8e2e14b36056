#include "game/scenes/serving/scene8/scene8.hpp"

#include <array>
#include <string>
#include <string_view>

#include "game/scenes/serving/cake_top.hpp"
#include "game/toolkit/choice_panels.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;
using tween_steps::bounce_x;

namespace {

// The kinds in the order they are decorated (k = index, also the panel's index).
struct Kind {
    std::string_view category;  // its category button
    std::string_view confirm;   // its confirm button
    std::string_view prefix;    // of its templates' names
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

// The spots the game draws for decorations; each is laid onto the top of the
// cake (`on_the_cake`).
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

// A decoration's picture corners relative to its origin, from the outline that
// takes its presses (else its sprite's rectangle).
void picture_corners(const GameObject& piece, Vec2& low, Vec2& high) {
    const Vec3 at = piece.transform().position();
    low = high = {0, 0};
    std::vector<Vec2> outline;
    if (auto* shape = piece.get<PolygonCollider>()) outline = shape->world_outline();
    if (outline.empty())
        if (auto* sprite = piece.get<SpriteRenderer>()) {
            const float w = sprite->size.x != 0 ? sprite->size.x
                            : sprite->sprite    ? sprite->sprite->width
                                                : 0;
            const float h = sprite->size.y != 0 ? sprite->size.y
                            : sprite->sprite    ? sprite->sprite->height
                                                : 0;
            outline = {{at.x - w / 2, at.y - h / 2}, {at.x + w / 2, at.y + h / 2}};
        }
    for (Vec2 p : outline) {
        low = {std::min(low.x, p.x - at.x), std::min(low.y, p.y - at.y)};
        high = {std::max(high.x, p.x - at.x), std::max(high.y, p.y - at.y)};
    }
}

// Where a decoration drawn at `spot` sits: the spot's place within the drawn
// range, laid over the cake's top so the whole picture lies where the serving
// scene takes bites. Without a cake, the cake's space is the world.
Vec3 on_the_cake(const GameObject* cake, const GameObject& piece, Vec3 spot) {
    Vec2 low, high;
    picture_corners(piece, low, high);
    const Vec2 at = cake_top::place((spot.x - kSpotLeft) / (kSpotRight - kSpotLeft),
                                    (spot.y - kSpotBottom) / (kSpotTop - kSpotBottom), low, high);
    const Vec3 local(at.x, at.y, spot.z);
    return cake ? cake->transform().transform_point(local) : local;
}

}  // namespace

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
    tween_steps::move_to(c, "grid_buttons", bounce_x(kBarIn, 20));
}

void scene8::on_pointer_down() {
    choice_panels::on_press(*this, kKinds, grids, kPanelIn, [this](int k) { confirm_pressed(k); });
}

void scene8::decoration_chosen(int k, int n) {
    Context& c = ctx();
    const Kind& kind = kKinds[static_cast<std::size_t>(k)];
    invoke("particlePlay", 0.1);
    c.log().info("innn");
    // Drawn one at a time, height first as they always were: in one expression the
    // compiler picks the order, and a seed must give the same spot everywhere.
    const float height = c.random_range(kSpotBottom, kSpotTop);
    const float across = c.random_range(kSpotLeft, kSpotRight);
    position11 = Vec3(across, height, 0);
    choice_panels::offer_confirm(c, kind.confirm, kConfirmIn);
    // A number with no template places nothing (the engine reports the name once).
    GameObject* copy = c.instantiate(template_name(kind.prefix, n));
    if (!copy) return;
    copy->transform().set_position(position11);
    copy->transform().set_euler_angles({0, 0, 0});
    GameObject* cake = SharedClass::find(c, "change_Parent", "Cake_Delicious");
    copy->transform().set_position(on_the_cake(cake, *copy, position11));
    if (cake) copy->transform().set_parent(cake, true);
}

void scene8::confirm_pressed(int k) {
    if (k == 2) return creams_confirmed();
    Context& c = ctx();
    invoke("particlePlay", 0.1);
    c.tweens().move_to(game_object(), bounce_x(kConfirmOut, 20).set("delay", 0.2));
    tween_steps::move_to(c, choice_panels::panel(c, grids, k),
                         bounce_x(kPanelOut).set("time", 0.5));
    object_steps::wake_button(c, kKinds[static_cast<std::size_t>(k)].wakes);
    completion::celebrate(*this);
}

// Every decoration placed so far, whatever its kind, becomes a piece to eat.
void scene8::creams_confirmed() {
    Context& c = ctx();
    invoke("particlePlay", 0.1);
    tween_steps::move_to(c, "next", bounce_x(kNextIn).set("delay", 0.2));
    c.tweens().move_to(game_object(), bounce_x(kConfirmOut, 20).set("delay", 0.2));
    tween_steps::move_to(c, choice_panels::panel(c, grids, 2),
                         bounce_x(kPanelOut).set("time", 0.5));
    tween_steps::move_to(c, "basket", bounce_x(kConfirmOut, 20));
    completion::celebrate(*this);
    for (GameObject* piece : c.find_with_tag(kPlacedTag))
        c.tweens().move_to(*piece, TweenArgs::Hash("z", kSettledDepth, "islocal", true));
    GameObject* cake = SharedClass::find(c, "change_Parent", "Cake_Delicious");
    for (GameObject* piece : c.find_with_tag(kPlacedTag))
        if (cake) piece->transform().set_parent(cake, true);
    for (GameObject* piece : c.find_with_tag(kPlacedTag)) piece->set_tag(std::string(kEdibleTag));
    SharedClass::nextGlimo(c, kNextRest);
}

void scene8::before_leaving() {
    // The cake alone, with all the child put on it: not the bar or the sparkles.
    Context& c = ctx();
    if (GameObject* cake = c.find("Cake_Delicious")) c.keep_picture("cakes", kCakesKept, *cake);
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

void scene8::f1() {
    tween_steps::move_to(ctx(), "next", bounce_x(kNextIn));
}

Routine scene8::particleComplete() {
    return completion::two_stage(*this, {.looping = true});
}
