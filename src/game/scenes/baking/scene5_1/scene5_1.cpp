#include "game/scenes/baking/scene5_1/scene5_1.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ads/banner_request.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;

namespace {

TweenArgs slide_x(float x, EaseType ease, float speed) {
    return TweenArgs::Hash("x", x, "easetype", ease, "speed", speed, "islocal", true);
}

void hey_and_click(Context& c) {
    SharedClass::play_sound(c, "click");
    SharedClass::play_sound(c, "children voice hey (1)");
}

const char* true_false(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void scene5_1::describe(ScriptTable<scene5_1>& t) {
    t.field("inside1", &scene5_1::inside1);
    t.field("inside2", &scene5_1::inside2);
    t.field("inside_1", &scene5_1::inside_1);
    t.field("inside_11", &scene5_1::inside_11);
    t.field("inside_2", &scene5_1::inside_2);
    t.field("inside_22", &scene5_1::inside_22);
    describe_completion(t);
    t.method("off_Oven", &scene5_1::off_Oven);
    t.method("ReplayScene", &scene5_1::ReplayScene);
    t.routine("particleComplete", &scene5_1::particleComplete);
}

namespace {

// The hand over the oven while a raw tray is held; over the tray's place on the
// table while a baked one is.
void point_for(Context& c, bool baked, std::string_view table_hand) {
    if (baked) {
        SharedClass::disable_Rnderer(c, "indicator1");
        SharedClass::enable_Rnderer(c, table_hand);
    } else {
        SharedClass::enable_Rnderer(c, "indicator1");
        SharedClass::disable_Rnderer(c, table_hand);
    }
}

// The oven's two trays, in the order they bake, and what belongs to each.
struct Tray {
    std::string_view tray;
    std::string_view off;  // its off switch, in the on switch's place
    std::string_view star;
    const Sprite* scene5_1::*gold_star;  // the star once the oven is on
    GameObject* scene5_1::*raw;          // faded out while it bakes
    std::string_view raw_field;
    GameObject* scene5_1::*baked;  // faded in
    std::string_view baked_field;
    bool last;  // no tray goes into the oven after it
};
// clang-format off
constexpr Tray kTrays[] = {
    {"back1", "off",  "inside1", &scene5_1::inside1, &scene5_1::inside_1, "inside_1", &scene5_1::inside_11, "inside_11", false},
    {"back2", "off2", "inside2", &scene5_1::inside2, &scene5_1::inside_2, "inside_2", &scene5_1::inside_22, "inside_22", true},
};
// clang-format on

// The tray in the oven: the second once it has gone in, else the first once it has.
const Tray* tray_in_oven() {
    const GameManager& gm = GameManager::Instance();
    if (gm.baked2) return &kTrays[1];
    if (gm.baked1) return &kTrays[0];
    return nullptr;
}

// A tray that has been in a switched-on oven wears a gold star.
void wear_gold_star(Context& c, std::string_view star, const Sprite* gold) {
    if (auto* r = SharedClass::component<SpriteRenderer>(c, star, star)) r->sprite = gold;
}

}  // namespace

std::span<const drag_extras::Extra> scene5_1::drag_extras() {
    using drag_extras::Test;
    using drag_extras::When;
    static constexpr drag_extras::Extra kExtras[] = {
        {When::Press, Test::Name, "back1",
         [](Context& c) { point_for(c, GameManager::Instance().baked1, "indicator3"); }},
        {When::Press, Test::Name, "back2",
         [](Context& c) { point_for(c, GameManager::Instance().baked2, "indicator5"); }},
    };
    return kExtras;
}

const scene5_1::Press* scene5_1::press_for(std::string_view object) {
    static constexpr Press kPresses[] = {
        {"door_close", &scene5_1::open_door}, {"door_open", &scene5_1::close_door},
        {"on", &scene5_1::switch_on},         {"off", &scene5_1::switch_off},
        {"off2", &scene5_1::switch_off},      {"Next_pots", &scene5_1::next_pots},
    };
    for (const Press& p : kPresses)
        if (p.object == object) return &p;
    return nullptr;
}

// Every copy runs these; the copies' identical moves are dropped by the tweens.
void scene5_1::start() {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    completion::celebrate(*this);
    ads::show_banner(c, BannerPosition::TopLeft);
    c.main_camera().aspect = 1.5f;
    gm.baked1 = false;
    gm.baked2 = false;
    tween_steps::move_to(c, "back1",
                         slide_x(-3.22f, EaseType::easeInOutBounce, 20).set("delay", 1));
    tween_steps::move_to(c, "back2", slide_x(-1.04f, EaseType::easeInOutBounce, 20));
    if (gm.ovenCount == 1) {
        tween_steps::move_to(c, "skip_button",
                             TweenArgs::Hash("x", 3.5, "easetype", EaseType::easeInBounce, "time",
                                             0.1, "islocal", true));
        tween_steps::scale_to(c, "back2", tween_steps::grow(0.7f, 100).set("islocal", true));
        tween_steps::scale_to(c, "back1", tween_steps::grow(0.8f, 100).set("islocal", true));
        // Both trays were baked on the first visit: they come back baked, wearing
        // the gold star they earned.
        for (const Tray& t : kTrays) {
            show_at(this->*t.raw, 0);
            show_at(this->*t.baked, 1);
            wear_gold_star(c, t.star, this->*t.gold_star);
        }
    }
}

void scene5_1::show_at(GameObject* obj, float alpha) {
    if (auto* r = obj ? obj->get<SpriteRenderer>() : nullptr) r->color.a = alpha;
}

void scene5_1::on_pointer_down() {
    if (const Press* p = press_for(game_object().name())) (this->*p->handler)();
}

void scene5_1::open_door() {
    Context& c = ctx();
    invoke("particlePlay", 1);
    hey_and_click(c);
    object_steps::set_collider(game_object(), false);
    object_steps::set_sprite(game_object(), false);
    SharedClass::enable_Rnderer(c, "door_open");
    SharedClass::enable_Rnderer(c, "indicator3");
    SharedClass::disable_Rnderer(c, "indicator1");
    SharedClass::disable_Rnderer(c, "indicator5");
    SharedClass::enable_boxcollider(c, "back1");
    SharedClass::enable_boxcollider(c, "collider_baking");
}

void scene5_1::close_door() {
    Context& c = ctx();
    SharedClass::disable_Rnderer(c, "indicator5");
    SharedClass::disable_Rnderer(c, "indicator4");
    invoke("particlePlay", 1);
    hey_and_click(c);
    object_steps::set_sprite(game_object(), false);
    // A shut door is no longer there to shut again: left live, the hidden door
    // would switch the oven on a second time.
    object_steps::set_collider(game_object(), false);
    SharedClass::enable_Rnderer(c, "door_close");
    // The off switch of the last bake shares the on switch's place: it goes, or
    // the live switch would look switched off.
    if (GameObject* off = c.find("off")) object_steps::set_sprite(*off, false);
    SharedClass::enable_Rnderer(c, "on");
    SharedClass::disable_boxcollider(c, "collider_baking");
    SharedClass::enable_boxcollider(c, "on");
    SharedClass::enable_animator(c, "on");
}

void scene5_1::switch_on() {
    Context& c = ctx();
    invoke("particlePlay", 1);
    object_steps::set_sprite(game_object(), false);
    object_steps::set_collider(game_object(), false);
    SharedClass::enable_Rnderer(c, "off");
    SharedClass::play_sound(c, "oven_sound");
    SharedClass::play_particle(c, "oven_particle");
    SharedClass::play_sound(c, "children voice hey (1)");
    SharedClass::play_sound(c, "click");
    SharedClass::disable_animator(c, "on");
    if (const Tray* t = tray_in_oven()) {
        if (t->last) {
            // The first tray's switch goes; this one's shows in its place.
            if (GameObject* off = SharedClass::find(c, "destroy", kTrays[0].off)) c.destroy(*off);
            SharedClass::enable_Rnderer(c, t->off);
        }
        wear_gold_star(c, t->star, this->*t->gold_star);
        fade(this->*t->baked, true, t->baked_field);
        fade(this->*t->raw, false, t->raw_field);
    }
    invoke("off_Oven", kBakeSeconds);
}

void scene5_1::fade(GameObject* obj, bool in, std::string_view field) {
    if (!obj) {
        ctx().content_error(field, game_object().name(), "no object set in the content");
        return;
    }
    start_routine(in ? alpha_full(*obj) : alpha_zero(*obj), in ? "alpha_full" : "alpha_zero");
}

void scene5_1::off_Oven() {
    Context& c = ctx();
    const Tray* t = tray_in_oven();
    if (!t) return;
    SharedClass::enable_boxcollider(c, t->off);
    if (t->last) SharedClass::enable_Rnderer(c, t->off);
    SharedClass::enable_animator(c, t->off);
    // No tray goes into the oven again in this visit.
    if (t->last)
        if (GameObject* slot = SharedClass::find(c, "destroy", "collider_baking")) c.destroy(*slot);
}

// Either tray's off switch: the oven stops, the door opens, the tray can come out.
void scene5_1::switch_off() {
    Context& c = ctx();
    const GameManager& gm = GameManager::Instance();
    const Tray* t = &kTrays[0];
    for (const Tray& each : kTrays)
        if (each.off == game_object().name()) t = &each;
    SharedClass::disable_boxcollider(c, t->off);
    hey_and_click(c);
    SharedClass::stop_sound(c, "oven_sound");
    SharedClass::stop_particle(c, "oven_particle");
    SharedClass::play_particle(c, "Hit2");
    invoke("particlePlay", 1);
    SharedClass::disable_animator(c, t->off);
    if (!t->last) {
        c.log().info(std::string("value===") + true_false(gm.baked1));
        c.log().info(std::string("value2===") + true_false(gm.baked2));
    }
    SharedClass::enable_Rnderer(c, "door_open");
    SharedClass::disable_Rnderer(c, "door_close");
    SharedClass::disable_boxcollider(c, "door_open");
    SharedClass::enable_boxcollider(c, "collider_baking2");
    if (!t->last) SharedClass::disable_boxcollider(c, "collider_baking");
    SharedClass::enable_Rnderer(c, "indicator1");
    const std::string_view tray = tray_in_oven() ? tray_in_oven()->tray : t->tray;
    SharedClass::enable_boxcollider(c, tray);
    SharedClass::AddDrag(c, tray);
}

void scene5_1::next_pots() {
    Context& c = ctx();
    invoke("particlePlay", 1);
    tween_steps::move_to(c, "Next_pots", slide_x(-6, EaseType::easeInBounce, 3));
    tween_steps::move_to(c, "back1", slide_x(-7.22f, EaseType::linear, 5));
    tween_steps::move_to(c, "back2",
                         slide_x(-7.22f, EaseType::linear, 5)
                             .set("delay", 1)
                             .set("OnComplete", "ReplayScene")
                             .set("OnCompleteTarget", &game_object()));
}

void scene5_1::ReplayScene() {
    GameManager::Instance().ovenCount += 1;
    ctx().load_scene("Scene5_1");
}

// The skip button leads on even while a tray bakes: the oven falls quiet with it.
void scene5_1::before_leaving() {
    SharedClass::stop_sound(ctx(), "oven_sound");
    SharedClass::stop_particle(ctx(), "oven_particle");
}

void scene5_1::after_leaving() {
    GameManager::Instance().ovenCount = 0;
}

Routine scene5_1::particleComplete() {
    return completion::two_stage(*this, {});
}

float scene5_1::step_up(float alpha) {
    return std::min(1.0f, std::round((alpha + 0.1f) * 10) / 10);
}

float scene5_1::step_down(float alpha) {
    return std::max(0.0f, std::round((alpha - 0.1f) * 10) / 10);
}

Routine scene5_1::alpha_full(GameObject& obj) {
    auto* r = obj.get<SpriteRenderer>();
    if (!r) {
        ctx().content_error("alpha_full", obj.name(), "object has no sprite renderer");
        co_return;
    }
    if (r->color.a >= 1) co_return;
    // Only the alpha: the cakes are tinted by the fruit and keep their tint.
    r->color.a = step_up(r->color.a);
    co_await wait(1);
    start_routine(alpha_full(obj), "alpha_full");
}

Routine scene5_1::alpha_zero(GameObject& obj) {
    auto* r = obj.get<SpriteRenderer>();
    if (!r) {
        ctx().content_error("alpha_zero", obj.name(), "object has no sprite renderer");
        co_return;
    }
    if (r->color.a <= 0) co_return;
    r->color.a = step_down(r->color.a);
    co_await wait(1);
    start_routine(alpha_zero(obj), "alpha_zero");
}
