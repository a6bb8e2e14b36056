#include "game/scenes/baking/scene6/scene66.hpp"

#include <array>
#include <string>

#include "game/ads/banner_request.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace {

// The cake pieces in the order the shape-cutting scene cut them: base, middle,
// back, middle front, front, pillow.
constexpr std::array<Scene66::Grill, Scene66::kGrills> kBelt = {{
    {"gril1", "1 (0)", "base (0)"},
    {"gril2", "2 (0)", "base1 (0)"},
    {"gril3", "3 (0)", "base2 (0)"},
    {"gril4", "4 (0)", "base3 (0)"},
    {"gril5", "5 (0)", "base4 (0)"},
    {"gril6", "6 (0)", "base5 (0)"},
}};

// Where a grill waits on the belt in front of the oven (its parent's space).
constexpr float kAtOven = -7.08f;
// The background's place while the oven's exit side is in view.
constexpr float kExitInView = -0.53f;

// A pulse that invites a drag, from the grill's scale to `to` and back, forever.
TweenArgs pulse(float to) {
    return TweenArgs::Hash("x", to, "y", to, "time", 1, "easetype", EaseType::easeOutBounce,
                           "looptype", LoopType::pingPong);
}

// A fade over the bake, its ease passed by name as the content's tweens are.
TweenArgs fade(float alpha, float time) {
    return TweenArgs::Hash("a", alpha, "time", time, "easetype", "linear");
}

void fade_named(Context& c, std::string_view name, const TweenArgs& args) {
    if (GameObject* obj = SharedClass::find(c, "fade_to", name)) c.tweens().fade_to(*obj, args);
}

// The grill may be dragged again and pulses to say so.
void offer_grill(Context& c, std::string_view grill, float pulse_to) {
    SharedClass::AddDrag(c, grill);
    tween_steps::scale_to(c, grill, pulse(pulse_to));
}

}  // namespace

void Scene66::describe(ScriptTable<Scene66>& t) {
    t.field("light1", &Scene66::light1);
    t.field("light2", &Scene66::light2);
    t.field("light3", &Scene66::light3);
    t.field("tm1", &Scene66::tm1);
    t.method("onbtn", &Scene66::onbtn);
    t.method("play", &Scene66::play);
    t.routine("onbelt", &Scene66::onbelt);
    t.routine("lights", &Scene66::lights);
    t.routine("movebg", &Scene66::movebg);
    t.routine("particleComplete", &Scene66::particleComplete);
}

const Scene66::Grill* Scene66::grill_row(int k) {
    if (k < 1 || k > kGrills) return nullptr;
    return &kBelt[static_cast<std::size_t>(k - 1)];
}

// Always two digits, so the label reads the same width from "10" to "01" (and a
// frame that took no time cannot make it read "010").
std::string Scene66::countdown_label(float seconds_left) {
    int whole = static_cast<int>(seconds_left);  // towards zero
    if (whole < 0) whole = 0;
    if (whole > 99) whole = 99;
    return std::string("00 : ") + (whole < 10 ? "0" : "") + std::to_string(whole);
}

void Scene66::awake() {
    Context& c = ctx();
    for (const Grill& row : kBelt) fade_named(c, row.baked, fade(0, 0.01f));
}

void Scene66::start() {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    gm.fruit_count = 1;
    gm.i_timer1 = kBakeSeconds;
    gm.beltctr = 1;
    gm.itime1 = true;
    start_baking();
    start_routine("particleComplete");
    ads::show_banner(c, BannerPosition::TopCcenter);
    c.main_camera().aspect = 1.5f;
}

void Scene66::start_baking() {
    show_time(countdown_label(GameManager::Instance().i_timer1));
    start_routine("onbelt");
}

void Scene66::show_time(const std::string& text) {
    if (tm1)
        tm1->text = text;
    else
        ctx().content_error("tm1", game_object().name(), "no timer label set in the content");
}

void Scene66::update() {
    GameManager& gm = GameManager::Instance();
    if (gm.itime1) return;
    gm.i_timer1 -= ctx().delta_time();
    show_time(countdown_label(gm.i_timer1));
    // Ends before the label would read 0 seconds, in the same frame however long it was.
    if (gm.i_timer1 < 1) bake_finished();
}

void Scene66::bake_finished() {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    gm.itime1 = true;
    gm.i_timer1 = kBakeSeconds;
    show_time(countdown_label(gm.i_timer1));
    SharedClass::play_sound(c, "timersound");
    SharedClass::stop_sound(c, "steamsound");
    SharedClass::stop_particle(c, "steam1");
    SharedClass::disable_Rnderer(c, "sidedoor1");
    stop_routine("lights");
    start_routine("movebg");
}

void Scene66::onbtn() {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    SharedClass::play_sound(c, "clicksound");
    SharedClass::play_particle(c, "CompleteParticle");
    SharedClass::disable_Rnderer(c, "hand");
    object_steps::set_button(c, "btn", false);
    SharedClass::play_sound(c, "steamsound");
    SharedClass::play_particle(c, "steam1");
    gm.itime1 = false;
    start_routine("lights");
    if (gm.fruit_count != 1) return;
    if (const Grill* row = grill_row(gm.beltctr)) {
        fade_named(c, row->raw, fade(0, kBakeSeconds));
        fade_named(c, row->baked, fade(1, kBakeSeconds));
    }
}

void Scene66::play() {
    completion::leave(ctx(), kLeadsTo, false);
}

Routine Scene66::onbelt() {
    Context& c = ctx();
    GameManager& gm = GameManager::Instance();
    // The label belongs to the scene's own copy of this script, whoever runs the belt.
    Scene66* scene = c.find_script<Scene66>();
    if (scene && scene->tm1) scene->tm1->set_enabled(true);
    c.log().info("done");
    for (int k = gm.beltctr; grill_row(k);) {
        const std::string_view grill = grill_row(k)->grill;
        tween_steps::move_to(c, grill,
                             TweenArgs::Hash("x", kAtOven, "time", 1, "islocal", true, "easetype",
                                             EaseType::linear));
        co_await wait(1.5);
        offer_grill(c, grill, 0.9f);
        // A grill finished while this one rode in: bring the one now due as well.
        const int now = gm.beltctr;
        if (now <= k || !grill_row(now)) break;
        k = now;
    }
}

Routine Scene66::lights() {
    co_await wait(1);
    set_light(light1, "light1", false);
    set_light(light3, "light3", true);
    set_light(light2, "light2", false);
    co_await wait(1);
    set_light(light2, "light2", true);
    set_light(light3, "light3", false);
    start_routine("lights");
}

void Scene66::set_light(GameObject* light, std::string_view field, bool on) {
    if (light)
        light->set_active(on);
    else
        ctx().content_error("lights", field, "no light set in the content");
}

Routine Scene66::movebg() {
    Context& c = ctx();
    co_await wait(1);
    tween_steps::move_to(c, "bg",
                         TweenArgs::Hash("x", kExitInView, "time", 2, "islocal", true, "easetype",
                                         EaseType::linear));
    if (tm1) tm1->set_enabled(false);
    c.log().info("done");
    co_await wait(2);
    if (const Grill* row = grill_row(GameManager::Instance().beltctr)) {
        SharedClass::enable_boxcollider(c, row->grill);
        offer_grill(c, row->grill, 0.5f);
    }
}

Routine Scene66::particleComplete() {
    return completion::two_stage(*this, {});
}
