#include "game/scenes/baking/collider_script.hpp"

#include "game/scenes/baking/collider_script_scene6.hpp"
#include "platform/context.hpp"

using namespace crumb;

void ColliderScript::describe(ScriptTable<ColliderScript>& t) {
    t.field("grid1", &ColliderScript::grid1);
}

// The order is part of the game: after a case has run (waits and all), the next
// one's condition is tested at that moment.
std::span<const ColliderScript::Case> ColliderScript::cases() {
    using trigger::By;
    namespace s6 = collider_script_scene6;
    static constexpr Case table[] = {
        // 1 to 5, each from the file of the scene that holds the trigger: unwrapping
        // with scissors on "collide", "collide1", "collide2"; the egg on
        // "eggcollider"; the dough base on "collidedough".
        {"collidebake", By::Anything, "", &s6::oven_entry},
        {"collidebake1", By::Anything, "", &s6::oven_exit},
        // 8 to 13, the wall parts, one row a slot: "base" given "part1 (0)", "front"
        // "part1 (1)", "front-botom" "part1 (2)", "front-wall" "part1 (3)",
        // "left-side" "part1 (4)", "side-wall" "part1 (5)".
        // 14, the candle: any trigger whose own object is tagged "candle".
    };
    return table;
}

void ColliderScript::on_trigger_enter(Collider& other) {
    start_routine(OnTriggerEnter2D(other.game_object()), "OnTriggerEnter2D");
}

Routine ColliderScript::OnTriggerEnter2D(GameObject& item) {
    ctx().log().info("OnTriggerEnter");
    for (auto& step : SubSteps(trigger::play_cases(*this, cases(), item))) co_await step;
}
