/*
 * Runs a celebration on opening and resets two GameManager counters: count_bowls at the start,
 * ovenCount in before_leaving.
 */
#include "game/scenes/batter/scene4_1/scene4_2.hpp"

#include "game/flow/game_manager.hpp"
#include "platform/components.hpp"

using namespace crumb;

void scene4_2::describe(ScriptTable<scene4_2>& t) {
    // next is inherited from CookingScene; this class doesn't declare it.
    t.method("next", &scene4_2::next);
    t.routine("particleComplete", &scene4_2::particleComplete);
}

void scene4_2::start() {
    completion::celebrate(*this);
    ctx().main_camera().aspect = 1.5f;
    GameManager::Instance().count_bowls = 0;
}

Routine scene4_2::particleComplete() {
    return completion::two_stage(*this, {});
}

// The oven scene counts its trays from 0.
void scene4_2::before_leaving() {
    GameManager::Instance().ovenCount = 0;
}
