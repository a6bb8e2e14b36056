/*
 * Takes the batter from the pouring of the juice to the finished mix. The rows of cases() lead to
 * juice_bowl(), mixer() and chocolate(). mixer() starts a chain of fades: alpha_full2 to
 * alpha_full5 each run fade_in() on one picture, whose HandOver starts the next one while
 * alpha_zero() clears the old, and the last calls mixingComplete(). GameManager.mixing1 tells
 * mixer() whether the chocolate has already been in, in which case no fades start.
 */
#include "game/scenes/batter/scene4/collider1_scene4.hpp"

#include <string>
#include <string_view>

#include "game/flow/game_manager.hpp"
#include "game/scenes/batter/scene3_1/scene3_1.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace collider1_scene4 {

namespace {

// A picture goes from clear to opaque in about ten steps, so one fade lasts about ten seconds.
constexpr float kFadeStep = 0.1f;  // of alpha, once a second

// The picture at that place of mixing_layers, or null after one content warning.
GameObject* mixing_layer(collider1& self, int index) {
    const auto& layers = self.mixing_layers;
    // A negative index, one past the end and an empty slot are all turned down here, so callers
    // need only test for null.
    if (index >= 0 && index < static_cast<int>(layers.size()) && layers[index])
        return layers[index];
    self.ctx().content_error("mixing_layers", std::to_string(index), "no mixing picture there");
    return nullptr;
}

// Null means the picture can't be faded. fade_in() then returns before its hand-over, so the chain
// stops at that picture.
SpriteRenderer* tint_of(GameObject& layer) {
    auto* r = layer.get<SpriteRenderer>();
    if (!r)
        layer.ctx().content_error("mixing picture", layer.name(), "object has no sprite renderer");
    return r;
}

// What a fade-in starts once its picture is opaque.
enum class HandOver { ToSecond, ToThird, ToFinished, Complete };

Routine fade_in(collider1& self, GameObject& layer, HandOver then) {
    SpriteRenderer* tint = tint_of(layer);
    if (!tint) co_return;
    // A picture that is already opaque skips the loop and hands over at once.
    while (tint->color.a < 1) {
        object_steps::set_animator(layer, true);
        // Only the alpha: a picture tinted by the fruit keeps its tint.
        tint->color.a += kFadeStep;
        co_await wait(1);
    }
    // The hand-overs count from the fruit's first picture: with first at 6, mixer() has begun with
    // picture 6, ToSecond brings in 7 and ToThird 8, and final_layer follows.
    const int first = first_mixing_layer(self);
    switch (then) {
        case HandOver::ToSecond:
            // The juice is in the batter now: left drawn under the mixing pictures,
            // its edge would show round them as the bowl's contents shake.
            SharedClass::disable_Rnderer(self.ctx(), "bowl_liquid_2");
            // Started, not awaited: the old picture fades out while the next fades in, so the two
            // overlap instead of leaving a gap.
            self.start_routine(self.alpha_zero(layer), "alpha_zero");
            if (GameObject* next = mixing_layer(self, first + 1))
                self.start_routine(self.alpha_full3(*next), "alpha_full3");
            SharedClass::enable_animator(self.ctx(), "mixing_items");
            break;
        case HandOver::ToThird:
            self.start_routine(self.alpha_zero(layer), "alpha_zero");
            if (GameObject* next = mixing_layer(self, first + 2))
                self.start_routine(self.alpha_full4(*next), "alpha_full4");
            break;
        case HandOver::ToFinished:
            self.start_routine(self.alpha_zero(layer), "alpha_zero");
            // The finished batter is a picture of its own, outside mixing_layers. mixingComplete()
            // is reached only through its fade, so a missing one is reported.
            if (self.final_layer)
                self.start_routine(self.alpha_full5(*self.final_layer), "alpha_full5");
            else
                self.ctx().content_error("final_layer", self.game_object().name(),
                                         "no finished batter set");
            break;
        case HandOver::Complete:
            // No alpha_zero() here: the finished batter stays in view and only its animator stops.
            self.invoke("mixingComplete", 0.1);
            object_steps::set_animator(layer, false);
            break;
    }
}

}  // namespace

Routine juice_bowl(collider1& self, GameObject& item) {
    Context& c = self.ctx();
    GameObject& bowl = self.game_object();
    c.log().info("in 1");
    // The row for "juice-bowl" accepts anything it meets, so this test does the sorting: only a
    // meeting with "bowl" starts the pour.
    if (item.name() != "bowl") co_return;
    self.invoke("particlePlay", 0.5);
    SharedClass::play_particle(c, "mixing_particle");
    SharedClass::DestroyDrag(c, bowl);  // it stays where it met the bowl
    co_await wait(0.1);
    object_steps::set_collider(bowl, false);
    co_await wait(0.1);
    c.tweens().rotate_to(bowl, TweenArgs::Hash("z", 50, "easetype", EaseType::linear, "time", 0.5));
    c.tweens().move_to(bowl, TweenArgs::Hash("x", 0.29, "y", 0.28, "easetype", EaseType::linear,
                                             "time", 0.1, "islocal", true));
    // Coloured before it plays, so that the stream shows the fruit's colour from its first drops.
    if (auto* stream = SharedClass::component<ParticleSystem>(c, "juice colour", "juice_particle"))
        stream->set_start_color(Scene3_1::juice_colour(c));
    co_await wait(0.1);
    SharedClass::play_particle(c, "juice_particle");
    SharedClass::play_sound(c, "dragging");
    // The juice leaves one bowl as it grows in the other; both take the same 2 s, so the amounts
    // seem to pass across.
    tween_steps::scale_to(c, "bowl_liquid_1",
                          TweenArgs::Hash("x", 0, "y", 0, "easetype", EaseType::linear, "time", 2));
    tween_steps::scale_to(c, "bowl_liquid_2",
                          TweenArgs::Hash("x", 1, "y", 1, "easetype", EaseType::linear, "time", 2));
    // Half a second longer than the 2 s scaling, so the stream stops only once both pictures have
    // reached their final size.
    co_await wait(2.5);
    SharedClass::stop_particle(c, "juice_particle");
    SharedClass::stop_sound(c, "dragging");
    completion::celebrate(self);
    c.tweens().move_to(bowl, TweenArgs::Hash("x", 12, "easetype", EaseType::linear, "time", 2));
    // button11 brings the mixer in through scene4::on_pointer_down(), so it wakes only after the
    // juice has been poured.
    object_steps::wake_button(c, "button11");
}

Routine mixer(collider1& self, GameObject&) {
    Context& c = self.ctx();
    GameObject& machine = self.game_object();
    completion::celebrate(self);
    SharedClass::play_particle(c, "mixing_particle");
    SharedClass::DestroyDrag(c, machine);
    co_await wait(0.1);
    SharedClass::enable_animator(c, "right");
    SharedClass::enable_animator(c, "left");
    object_steps::set_collider(machine, false);
    c.log().info("count_layers  " + std::to_string(self.count_layers));
    // scene4::start() sets mixing1 to 0 and chocolate() sets it to 2, so a later drop of the mixer
    // is celebrated but ends here, before the shaking and the fades.
    if (GameManager::Instance().mixing1 != 0) co_return;  // after the chocolate: no mixing
    if (GameObject* contents = SharedClass::find(c, "shake_rotation", "mixing_items"))
        c.tweens().shake_rotation(*contents,
                                  TweenArgs::Hash("z", 2, "easetype", EaseType::linear, "looptype",
                                                  LoopType::pingPong, "speed", 100));
    // The first link of the chain of fades; if the picture is missing, mixing_layer() reports it
    // and no fade starts.
    if (GameObject* first = mixing_layer(self, first_mixing_layer(self)))
        self.start_routine(self.alpha_full2(*first), "alpha_full2");
}

Routine chocolate(collider1& self, GameObject&) {
    Context& c = self.ctx();
    GameObject& piece = self.game_object();
    SharedClass::play_sound(c, "children voice hey (1)");
    completion::celebrate(self);
    SharedClass::DestroyDrag(c, piece);
    c.tweens().move_to(piece, TweenArgs::Hash("x", 3.31, "y", 0.56, "easetype", EaseType::linear,
                                              "speed", 1, "islocal", true));
    // Set before the mixer gets its collider and drag back, so mixer() can't still read 0 and run
    // the fades a second time.
    GameManager::Instance().mixing1 = 2;
    co_await wait(0.2);
    // mixer() took away both the collider and the drag when the machine was first dropped, and a
    // second drop needs both.
    SharedClass::enable_boxcollider(c, "mixtureMachine");
    SharedClass::AddDrag(c, "mixtureMachine");
    SharedClass::enable_animator(c, "mixer");
}

// count_layers stays 0 for a fruit beyond the first ten (its log line says so),
// but where the content draws that fruit's pictures too, its batter gets them:
// the unlockable blueberry's batter turns blue, not the apple's red.
int first_mixing_layer(const collider1& self) {
    const int fruit = GameManager::Instance().selected_fruit;
    const int own = 3 * fruit;
    // Each fruit owns three pictures in a row, and own + 2 is the last of them. Fruit 10 has 30,
    // 31 and 32, so the list needs at least 33 entries; with fewer, count_layers decides.
    if (fruit > 9 && own + 2 < static_cast<int>(self.mixing_layers.size())) return own;
    return self.count_layers;
}

std::span<const trigger::Case<collider1>> cases() {
    using trigger::By;
    static constexpr trigger::Case<collider1> table[] = {
        {"juice-bowl", By::Anything, "", &juice_bowl},
        {"mixtureMachine", By::Name, "bowl", &mixer},
        {"choc1", By::Name, "bowl", &chocolate},
    };
    return table;
}

}  // namespace collider1_scene4

using collider1_scene4::HandOver;

// The four alpha_full methods share fade_in() and differ only in what follows: the second picture,
// the third, the finished batter, and last the end of the mixing.
Routine collider1::alpha_full2(GameObject& layer) {
    return collider1_scene4::fade_in(*this, layer, HandOver::ToSecond);
}
Routine collider1::alpha_full3(GameObject& layer) {
    return collider1_scene4::fade_in(*this, layer, HandOver::ToThird);
}
Routine collider1::alpha_full4(GameObject& layer) {
    return collider1_scene4::fade_in(*this, layer, HandOver::ToFinished);
}
Routine collider1::alpha_full5(GameObject& layer) {
    return collider1_scene4::fade_in(*this, layer, HandOver::Complete);
}

Routine collider1::alpha_zero(GameObject& layer) {
    SpriteRenderer* tint = collider1_scene4::tint_of(layer);
    if (!tint) co_return;
    // The mirror of fade_in(), running beside the next picture's fade. Steps of 0.1f need not land
    // on exactly 0, so the test is for anything above it.
    while (tint->color.a > 0) {
        tint->color.a -= collider1_scene4::kFadeStep;
        co_await wait(1);
        object_steps::set_animator(layer, true);
    }
    // The alpha may end slightly below 0; with the renderer off, the picture is no longer drawn
    // whatever value is left.
    tint->set_enabled(false);
    object_steps::set_animator(layer, false);
}

// Called by name from the last fade. It stops the particles and the "right" and "left" animators
// that mixer() started, then moves the machine and brings "next" in.
void collider1::mixingComplete() {
    Context& c = ctx();
    SharedClass::disable_animator(c, "mixer");
    SharedClass::stop_particle(c, "mixing_particle");
    SharedClass::disable_animator(c, "right");
    SharedClass::disable_animator(c, "left");
    SharedClass::stop_sound(c, "Mixture machine_sound");
    tween_steps::move_to(
        c, "mixtureMachine",
        TweenArgs::Hash("y", 1, "easetype", EaseType::linear, "speed", 10, "islocal", true));
    tween_steps::move_to(c, "next",
                         TweenArgs::Hash("x", 2.51, "easetype", EaseType::easeInOutBounce));
    completion::celebrate(*this);
}
