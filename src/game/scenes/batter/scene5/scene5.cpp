#include "game/scenes/batter/scene5/scene5.hpp"

#include <string>

#include "game/ads/banner_request.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;

namespace {

std::string numbered(std::string_view name, int n) {
    return std::string(name) + std::to_string(n);
}

bool is_shape(int n) {
    return n >= 1 && n <= Scene5::kShapes;
}

// The shape a "btn_Shape" N button stands for, 0 for any other name.
int shape_of_button(std::string_view name) {
    constexpr std::string_view kPrefix = "btn_Shape";
    if (name.size() != kPrefix.size() + 1 || !name.starts_with(kPrefix)) return 0;
    const int n = name.back() - '0';
    return is_shape(n) ? n : 0;
}

// A local slide with the bounce every button and sheet of this scene moves with.
TweenArgs bounce_x(float x, float time, float delay = 0) {
    TweenArgs args = TweenArgs::Hash("x", x, "easetype", EaseType::easeInOutBounce, "islocal", true,
                                     "time", time);
    if (delay > 0) args.set("delay", delay);
    return args;
}

TweenArgs bounce_y(float y, float time) {
    return TweenArgs::Hash("y", y, "easetype", EaseType::easeInOutBounce, "islocal", true, "time",
                           time);
}

// The cut shape and the sheet leave after 1 s, in 0.6 s.
constexpr double kSheetGone = 1.6;

TweenArgs linear_x(float x) {
    return TweenArgs::Hash("x", x, "easetype", EaseType::linear, "islocal", true, "time", 0.6,
                           "delay", 1);
}

}  // namespace

void Scene5::describe(ScriptTable<Scene5>& t) {
    t.field("machines", &Scene5::machines);
    t.field("shapes", &Scene5::shapes);
    t.field("pens", &Scene5::pens);
    t.method("clickParticle", &Scene5::clickParticle);
    t.method("next", &Scene5::next);
    t.method("wakeNextShape", &Scene5::wakeNextShape);
    t.routine("m1Complete", &Scene5::m1Complete);
    t.routine("particleComplete", &Scene5::particleComplete);
}

void Scene5::start() {
    Context& c = ctx();
    GameManager::Instance().shapeCount = 0;
    c.main_camera().aspect = 1.5f;
    ads::show_banner(c, BannerPosition::TopLeft);
}

void Scene5::on_pointer_down() {
    const std::string& name = game_object().name();
    if (const int n = shape_of_button(name)) return shape_button(n);
    if (name == "machine_btn") return machine_button();
    if (name == "Ok1") return ok_button();
}

GameObject* Scene5::entry(const std::vector<GameObject*>& list, std::string_view field, int n) {
    GameObject* obj = n >= 1 && n <= static_cast<int>(list.size()) ? list[n - 1] : nullptr;
    if (!obj) ctx().content_error(field, std::to_string(n), "no object for that shape");
    return obj;
}

// The sheet slides in (back in, from the second shape on) and the shape's pen
// follows it to draw the outline; the pen's clip starts as it is switched on.
void Scene5::shape_button(int n) {
    Context& c = ctx();
    if (n >= 2) {
        SharedClass::enable_Rnderer(c, "main_object");
        SharedClass::enable_Rnderer(c, numbered("sketch", n));
    }
    object_steps::quiet_button(game_object());
    if (n >= 2)
        if (GameObject* previous = entry(machines, "machines", n - 1)) previous->set_active(false);
    if (GameObject* machine = entry(machines, "machines", n)) machine->set_active(true);
    if (n >= 2)
        if (GameObject* previous = entry(pens, "pens", n - 1)) previous->set_active(false);
    GameObject* pen = entry(pens, "pens", n);
    if (pen) pen->set_active(true);
    if (n == 1) SharedClass::enable_Rnderer(c, "main_object");
    tween_steps::move_to(c, "main_object", bounce_x(0.7f, 0.8f, n >= 2 ? 0.4f : 0));
    if (pen) c.tweens().move_to(*pen, bounce_x(3.28f, 0.8f, 1));
    invoke("clickParticle", 0.1);
}

void Scene5::machine_button() {
    Context& c = ctx();
    const int n = GameManager::Instance().shapeCount;
    GameObject& self = game_object();
    object_steps::quiet_button(self);
    c.tweens().move_to(self, bounce_x(10, 0.8f));
    // The first cutter rests a little lower than the other five.
    if (is_shape(n))
        tween_steps::move_to(c, numbered("machine", n), bounce_y(n == 1 ? -3.19f : -3.12f, 0.6f));
    start_routine("m1Complete");
    invoke("clickParticle", 0.1);
}

Routine Scene5::m1Complete() {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    co_await wait(2);
    // The shape is cut: it shows instead of the sheet, with its whole outline on it.
    GameObject* shape = entry(shapes, "shapes", gm.shapeCount);
    if (shape) shape->set_active(true);
    SharedClass::disable_Rnderer(c, "main_object");
    for (GameObject* dot : c.find_with_tag("dots")) c.destroy(*dot);
    const std::string sketch = numbered("sketch", gm.shapeCount);
    if (shape) {
        if (GameObject* outline = SharedClass::find(c, "change_Parent", sketch))
            outline->transform().set_parent(shape, true);
    }
    if (auto* r = SharedClass::component<SpriteRenderer>(c, "mask", sketch))
        r->mask_interaction = MaskInteraction::None;
    co_await wait(2);
    tween_steps::move_to(c, "Ok1", bounce_x(3.93f, 0.8f));
    co_await wait(4);
    // The machine button wakes too, out of view until the next drawing brings it in.
    object_steps::wake_button(c, "Ok1");
    object_steps::wake_button(c, "machine_btn");
}

void Scene5::ok_button() {
    Context& c = ctx();
    const int n = GameManager::Instance().shapeCount;
    GameObject& self = game_object();
    object_steps::quiet_button(self);
    tween_steps::move_to(c, numbered("machine", n), bounce_y(15, 0.6f));
    c.tweens().move_to(self, bounce_x(10, 0.8f));
    // After the third shape the panel scrolls on to the last three.
    if (n == 3) {
        tween_steps::move_to(c, "grid", linear_x(-7.39f));
        tween_steps::move_to(c, "grid (1)", linear_x(-4.39f));
    }
    if (is_shape(n)) {
        if (GameObject* shape = entry(shapes, "shapes", n))
            c.tweens().move_to(*shape, linear_x(15));
        tween_steps::move_to(c, "main_object", linear_x(8));
    }
    // The next shape's button wakes once the cut shape and the sheet have gone: a
    // press before that would send the new sheet off with the old one.
    if (n >= 1 && n < kShapes) {
        invoke("wakeNextShape", kSheetGone);
    } else if (n == kShapes) {
        completion::offer_next(c, 0.7);
    }
    completion::celebrate(*this);
}

void Scene5::wakeNextShape() {
    const int n = GameManager::Instance().shapeCount;
    if (n >= 1 && n < kShapes) object_steps::wake_button(ctx(), numbered("btn_Shape", n + 1));
}

Routine Scene5::particleComplete() {
    return completion::two_stage(*this, {});
}

// The dough scenes count their passes afresh next time.
void Scene5::before_leaving() {
    GameManager::Instance().SceneCount = 0;
}
