/*
 * Plays the celebrations scene scripts share and takes them out through the loading screen.
 * Celebrations restart through the owner's routine registered as "particleComplete", so an owner
 * that loops or calls celebrate must register that name. Exits by name are turned into a scene
 * number first and then follow the same path as exits by number.
 */
#include "game/toolkit/completion.hpp"

#include "game/flow/loading_scene.hpp"
#include "game/flow/scene_table.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

namespace completion {

void short_burst(crumb::Context& ctx, Burst form) {
    switch (form) {
        case Burst::GudTempThenStandard:
            SharedClass::play_particle(ctx, "GudTemp1");
            [[fallthrough]];
        case Burst::Standard:
            SharedClass::play_particle(ctx, "CompleteParticle");
            SharedClass::play_sound(ctx, "particle");
            break;
        case Burst::GudAndClick:
            SharedClass::play_particle(ctx, "Gud");
            SharedClass::play_sound(ctx, "click");
            break;
        case Burst::GudAndClick4:
            SharedClass::play_particle(ctx, "Gud");
            SharedClass::play_sound(ctx, "click4");
            break;
        case Burst::StandardThenClick:
            SharedClass::play_particle(ctx, "CompleteParticle");
            SharedClass::play_sound(ctx, "particle");
            SharedClass::play_sound(ctx, "click");
            break;
    }
}

// With the default waits the first burst plays at 0 s, the second at 2 s, and a looping copy
// starts its successor at 5 s, then ends. The form is taken by value, so the coroutine keeps its
// own copy across the waits.
crumb::Routine two_stage(crumb::Script& owner, TwoStage form) {
    crumb::Context& ctx = owner.ctx();
    SharedClass::play_particle(ctx, "CompleteParticle");
    SharedClass::play_sound(ctx, "particle");
    co_await crumb::wait(form.first_wait);
    SharedClass::play_particle(ctx, "Spiral_02.1.2 Fairydust2");
    SharedClass::play_sound(ctx, "particle2");
    // Returning here also skips the restart below, so looping has no effect when wait_after_second
    // is false.
    if (!form.wait_after_second) co_return;
    co_await crumb::wait(form.second_wait);
    if (form.looping) owner.start_routine("particleComplete");
}

void celebrate(crumb::Script& owner) {
    owner.start_routine("particleComplete");
}

void offer_next(crumb::Context& ctx, double time) {
    LoadingScene::expect(ctx);
    tween_steps::move_to(
        ctx, "next",
        crumb::TweenArgs::Hash("x", 388, "easetype", crumb::EaseType::easeInOutBounce, "islocal",
                               true, "time", time));
}

void leave(crumb::Context& ctx, std::string_view next_scene, bool click) {
    const int number = scene_table::number_of(next_scene);
    // A negative number means the table has no such name; the error is reported and the current
    // scene stays open.
    if (number < 0) {
        ctx.content_error("next", next_scene, "no such scene in the scene table");
        return;
    }
    leave(ctx, number, click);
}

void leave(crumb::Context& ctx, int scene_number, bool click) {
    LoadingScene::open(ctx, scene_number);
    if (click) SharedClass::play_sound(ctx, "click4");
}

}  // namespace completion
