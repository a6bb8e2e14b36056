#include "game/scenes/triggers/collider2.hpp"

#include "game/scenes/baking/scene5_2/collider2_scene5_2.hpp"
#include "game/scenes/baking/treats_table/collider2_treats.hpp"
#include "game/toolkit/completion.hpp"

using namespace crumb;

void collider2::describe(ScriptTable<collider2>& t) {
    t.method("particlePlay", &collider2::particlePlay);
    t.routine("particleComplete", &collider2::particleComplete);
}

// The order is part of the game: after a case has run (waits and all), the next
// one's condition is tested at that moment, with the same objects.
std::span<const collider2::Case> collider2::cases() {
    using trigger::By;
    namespace s5_2 = collider2_scene5_2;
    namespace treats = collider2_treats;
    static constexpr Case table[] = {
        {"collider_cake_setting", By::Tag, "fruits_11", &treats::cake_setting},
        {"cone", By::Tag, "cream", &treats::cream_spot},
        {"collider_dough_plane", By::Name, "Tool1", &treats::nothing},
        {"collider_takingOut", By::Name, "tool", &s5_2::take_out},
        {"collider_takingOut2", By::Name, "pot_2", &s5_2::turn_over},
        {"collider_placing", By::Name, "tool", &s5_2::place},
    };
    return table;
}

void collider2::on_trigger_enter(Collider& other) {
    start_routine(OnTriggerEnter2D(other.game_object()), "OnTriggerEnter2D");
}

Routine collider2::OnTriggerEnter2D(GameObject& item) {
    for (auto& step : SubSteps(trigger::play_cases(*this, cases(), item))) co_await step;
}

void collider2::particlePlay() {
    completion::short_burst(ctx(), completion::Burst::GudAndClick4);
}

Routine collider2::particleComplete() {
    return completion::two_stage(*this, {});
}
