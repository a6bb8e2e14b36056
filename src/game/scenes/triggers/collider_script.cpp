/*
 * Starts a routine for each entry, which logs it before the cases are looked at, so the log line
 * appears even when no case matches.
 */
#include "game/scenes/triggers/collider_script.hpp"

#include "platform/context.hpp"

using namespace crumb;

void ColliderScript::describe(ScriptTable<ColliderScript>& t) {
    t.field("grid1", &ColliderScript::grid1);
}

void ColliderScript::on_trigger_enter(Collider& other) {
    start_routine(OnTriggerEnter2D(other.game_object()), "OnTriggerEnter2D");
}

Routine ColliderScript::OnTriggerEnter2D(GameObject& item) {
    ctx().log().info("OnTriggerEnter");
    for (auto& step : SubSteps(trigger::play_cases(*this, ctx().scripts().rows<Case>(), item)))
        co_await step;
}
