#include "game/scenes/batter/scene4_1/scene4_1.hpp"

#include "game/ads/banner_request.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;

void scene4_1::describe(ScriptTable<scene4_1>& t) {
    // This scene has no short celebration, so only the exit of the cooking pair.
    t.method("next", &scene4_1::next);
    t.method("f1", &scene4_1::f1);
    t.routine("particleComplete", &scene4_1::particleComplete);
}

const scene4_1::Handler* scene4_1::handler_for(std::string_view object) {
    static constexpr Handler kHandlers[] = {
        {"handle", &scene4_1::turn_handle, nullptr},
        {"Tool1", &scene4_1::hold_tool, &scene4_1::release_tool},
    };
    for (const Handler& h : kHandlers)
        if (h.object == object) return &h;
    return nullptr;
}

// Both copies (handle and pin) run these steps at the same moment; the second,
// identical "next" move is dropped by the tweens themselves.
void scene4_1::start() {
    start_routine(start_steps());
}

Routine scene4_1::start_steps() {
    Context& c = ctx();
    completion::celebrate(*this);
    ads::show_banner(c, BannerPosition::TopLeft);
    c.main_camera().aspect = 1.5f;
    GameManager::Instance().count_bowls = 0;
    co_await wait(1);
    SharedClass::enable_Rnderer(c, "indicator1");
    SharedClass::enable_boxcollider(c, "handle");
    // "next" is offered once at least one sheet is finished.
    if (GameManager::Instance().SceneCount > 0) completion::offer_next(c, 0.7);
}

void scene4_1::on_pointer_down() {
    if (const Handler* h = handler_for(game_object().name())) (this->*h->press)();
}

void scene4_1::on_pointer_up() {
    if (const Handler* h = handler_for(game_object().name()); h && h->release)
        (this->*h->release)();
}

void scene4_1::turn_handle() {
    Context& c = ctx();
    GameObject& handle = game_object();
    SharedClass::play_sound(c, "click");
    SharedClass::disable_Rnderer(c, "indicator1");
    if (auto* collider = handle.get<BoxCollider>()) collider->set_enabled(false);
    SharedClass::change_Parent(c, "dough_mc", "machine");
    // The dough drops into the machine, the handle turns, and the pin follows the dough.
    tween_steps::move_to(c, "dough_mc",
                         TweenArgs::Hash("y", -2.06, "easetype", EaseType::easeInOutBounce,
                                         "islocal", true, "time", 2, "delay", 0.7));
    c.tweens().rotate_to(handle, TweenArgs::Hash("z", 40, "easetype", EaseType::easeInOutBounce,
                                                 "islocal", true, "time", 1));
    tween_steps::move_to(
        c, "Tool1",
        TweenArgs::Hash("x", 0.25, "easetype", EaseType::easeInOutBounce, "islocal", true, "time",
                        0.7, "delay", 3, "OnComplete", "f1", "OnCompleteTarget", &handle));
    completion::celebrate(*this);
}

// The pin rolls only while it is held: its clip and the dough's run from the press
// and stop where they are at the release; the next press carries on from there.
void scene4_1::hold_tool() {
    Context& c = ctx();
    SharedClass::play_sound(c, "click");
    SharedClass::play_sound(c, "dragging");
    SharedClass::disable_Rnderer(c, "dough_mc");
    if (auto* animator = game_object().get<Animator>()) animator->set_enabled(true);
    SharedClass::enable_animator(c, "Doughs");
}

void scene4_1::release_tool() {
    Context& c = ctx();
    SharedClass::stop_sound(c, "dragging");
    SharedClass::play_sound(c, "click");
    SharedClass::disable_animator(c, "Doughs");
    if (auto* animator = game_object().get<Animator>()) animator->set_enabled(false);
}

Routine scene4_1::particleComplete() {
    return completion::two_stage(*this, {});
}

// The oven scene counts its trays from 0.
void scene4_1::after_leaving() {
    GameManager::Instance().ovenCount = 0;
}
