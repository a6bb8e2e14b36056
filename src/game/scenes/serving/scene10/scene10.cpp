#include "game/scenes/serving/scene10/scene10.hpp"

#include "game/flow/leftover_cake.hpp"
#include "game/scenes/serving/cake_top.hpp"
#include "game/scenes/serving/scene10/eat_script.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

namespace {

constexpr const char* kEdible = "eat";

}  // namespace

void scene10::describe(ScriptTable<scene10>& t) {
    t.method("next", &scene10::next);
    t.routine("Start", &scene10::start_sequence);
    t.routine("particleComplete", &scene10::particleComplete);
    t.routine("close_eyes_anim", &scene10::close_eyes_anim);
    t.routine("close_eyes_anim1", &scene10::close_eyes_anim1);
    t.routine("yum", &scene10::yum);
}

void scene10::awake() {
    // The cake stands on the table with its top over the bite area. It is put
    // there on waking, before the scene's first frame is drawn, so it never shows
    // off its place; the copies the pieces get find it there already.
    if (GameObject* cake = ctx().find("Cake_Delicious"))
        cake->transform().set_position(cake_top::kServedAt);
}

void scene10::start() {
    start_routine("Start");
}

// Runs on the scene's own copy and again on the copy each piece is given, as the
// scene's rules have it: every copy adds a celebration loop and a pair of blinks.
Routine scene10::start_sequence() {
    start_routine("particleComplete");
    ctx().main_camera().aspect = 1.5f;
    start_routine("close_eyes_anim");
    start_routine("close_eyes_anim1");
    co_await wait(1);
    if (!ctx().find("Cake_Delicious"))
        ctx().content_error("serve", "Cake_Delicious", "no cake came in to eat");
    equip_pieces();
    co_await wait(2);
    SharedClass::disable_Rnderer(ctx(), "cake-stand");
}

void scene10::equip_pieces() {
    for (GameObject* piece : ctx().find_with_tag(kEdible)) {
        if (!piece->get<PolygonCollider>()) piece->add<PolygonCollider>();
        // Every piece is cut by the bite marks, not only the one the bite was
        // counted on: a flag's string takes presses in the empty space around it,
        // and the bite must show on what the child sees there.
        if (auto* sprite = piece->get<SpriteRenderer>())
            sprite->mask_interaction = MaskInteraction::VisibleOutsideMask;
    }
    for (GameObject* piece : ctx().find_with_tag(kEdible))
        if (!piece->get<scene10>()) ctx().add_script<scene10>(*piece);
    // The bite handler too: the decorations come from templates the decoration
    // scene also shows, where a press must not bite.
    for (GameObject* piece : ctx().find_with_tag(kEdible))
        if (!piece->get<EatScript>()) ctx().add_script<EatScript>(*piece);
}

Routine scene10::particleComplete() {
    return completion::two_stage(*this, {.looping = true, .second_wait = 10});
}

Routine scene10::blink(std::string_view eyes, double closed, double open, const char* again) {
    co_await wait(closed);
    SharedClass::disable_Rnderer(ctx(), eyes);
    co_await wait(open);
    SharedClass::enable_Rnderer(ctx(), eyes);
    start_routine(again);
}

Routine scene10::close_eyes_anim() {
    return blink("close-eyes", 0.5, 1.5, "close_eyes_anim");
}
Routine scene10::close_eyes_anim1() {
    return blink("close_eyess", 0.2, 2, "close_eyes_anim1");
}

void scene10::on_pointer_down() {
    // A bitten piece is drawn only outside the bite marks, so each bite cuts into it.
    if (auto* sprite = game_object().get<SpriteRenderer>())
        sprite->mask_interaction = MaskInteraction::VisibleOutsideMask;
    ++count;
    if (count == kBitesToFinish) {
        if (GameObject* cake = SharedClass::find(ctx(), "destroy", "Cake_Delicious"))
            ctx().destroy(*cake);
        SharedClass::disable_Rnderer(ctx(), "Tap-to-eat");
        // The cheer belongs to the scene's own copy: this piece goes with the cake.
        if (auto* scene = ctx().find_script<scene10>(); scene && scene != this)
            scene->start_routine("yum");
    }
}

Routine scene10::yum() {
    SharedClass::play_sound(ctx(), "yum cheer");
    SharedClass::play_particle(ctx(), "yum stars");
    struct Animal {
        const char* name;
        float ground;
    };
    std::vector<Animal> animals;
    for (const char* name : {"bunny", "kitty"})
        if (GameObject* a = ctx().find(name))
            animals.push_back({name, a->transform().position().y});
    for (int hop = 0; hop < kHops; ++hop) {
        for (const Animal& a : animals)
            tween_steps::move_to(ctx(), a.name,
                                 TweenArgs::Hash("y", a.ground + kHopHeight, "easetype",
                                                 EaseType::easeOutQuad, "time", kHopSeconds));
        co_await wait(kHopSeconds);
        for (const Animal& a : animals)
            tween_steps::move_to(ctx(), a.name,
                                 TweenArgs::Hash("y", a.ground, "easetype", EaseType::easeInQuad,
                                                 "time", kHopSeconds));
        co_await wait(kHopSeconds);
    }
}

void scene10::before_leaving() {
    if (GameObject* table = SharedClass::find(ctx(), "destroy", "b.g31 (1)")) ctx().destroy(*table);
    // What is left of the cake is cleared away with the table.
    leftover_cake::clear(ctx());
}
