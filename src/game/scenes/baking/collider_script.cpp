#include "game/scenes/baking/collider_script.hpp"

#include "game/scenes/baking/collider_script_scene6.hpp"
#include "game/scenes/baking/collider_script_treats.hpp"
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
    namespace treats = collider_script_treats;
    static constexpr Case table[] = {
        // On the treats table each corner takes only its own things: another
        // corner's piece dragged across a trigger does nothing there.
        {"collide", By::Name, "scissor", &treats::unwrap_floor},
        {"collide1", By::Name, "scissor1", &treats::unwrap_sugar},
        {"collide2", By::Name, "scissor2", &treats::unwrap_ginger},
        {"eggcollider", By::NameStart, "egg ", &treats::egg},
        {"collidedough", By::Name, "dough_base", &treats::dough_base},
        {"collidebake", By::Anything, "", &s6::oven_entry},
        {"collidebake1", By::Anything, "", &s6::oven_exit},
        // The wall parts, each slot taking its one part (collider_script_treats'
        // wall_slots() lists the same pairs).
        {"base", By::Name, "part1 (0)", &treats::wall_part},
        {"front", By::Name, "part1 (1)", &treats::wall_part},
        {"front-botom", By::Name, "part1 (2)", &treats::wall_part},
        {"front-wall", By::Name, "part1 (3)", &treats::wall_part},
        {"left-side", By::Name, "part1 (4)", &treats::wall_part},
        {"side-wall", By::Name, "part1 (5)", &treats::wall_part},
        {"#candle", By::Name, "match", &treats::candle},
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
