/*
 * Gives each entry its own routine, which plays the cases one step after another. No entry is
 * filtered out here: an object that comes in again during its first run has the routine started
 * for it once more.
 */
#include "game/scenes/triggers/collider2.hpp"

#include "game/toolkit/completion.hpp"

using namespace crumb;

void collider2::describe(ScriptTable<collider2>& t) {
    t.method("particlePlay", &collider2::particlePlay);
    t.routine("particleComplete", &collider2::particleComplete);
}

void collider2::on_trigger_enter(Collider& other) {
    start_routine(OnTriggerEnter2D(other.game_object()), "OnTriggerEnter2D");
}

Routine collider2::OnTriggerEnter2D(GameObject& item) {
    for (auto& step : SubSteps(trigger::play_cases(*this, ctx().scripts().rows<Case>(), item)))
        co_await step;
}

void collider2::particlePlay() {
    completion::short_burst(ctx(), completion::Burst::GudAndClick4);
}

Routine collider2::particleComplete() {
    return completion::two_stage(*this, {});
}
