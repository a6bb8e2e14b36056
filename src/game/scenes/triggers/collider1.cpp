/*
 * Turns each entry into the trigger into a run of the case table. on_trigger_enter drops an object
 * whose earlier entry is still being handled and starts OnTriggerEnter2D for the rest, which waits
 * a moment, plays the cases and then releases the object for its next entry. Apart from that,
 * update() watches a counter shared through GameManager and brings in the button once it reads 7.
 */
#include "game/scenes/triggers/collider1.hpp"

#include <algorithm>
#include <string>

#include "game/flow/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

void collider1::describe(ScriptTable<collider1>& t) {
    t.field("flour", &collider1::flour);
    t.field("final_layer", &collider1::final_layer);
    t.field("mixing_layers", &collider1::mixing_layers);
    t.routine("Start", &collider1::Start);
    t.routine("particleComplete", &collider1::particleComplete);
    t.method("particlePlay", &collider1::particlePlay);
    t.method("mixingComplete", &collider1::mixingComplete);
    t.method("baking1", &collider1::baking1);
    t.method("baking11", &collider1::baking11);
    t.method("baking22", &collider1::baking22);
    t.method("GoingNextAterFinalBaked", &collider1::GoingNextAterFinalBaked);
}

void collider1::start() {
    start_routine("Start");
}

Routine collider1::Start() {
    const int fruit = GameManager::Instance().selected_fruit;
    // Fruit 4 gives 3 * 4 = 12, so its layers are 12, 13 and 14. A choice outside 0 to 9 leaves
    // the index unchanged.
    if (fruit >= 0 && fruit <= 9) count_layers = 3 * fruit;
    co_await wait(0.1);
    ctx().log().info("count_layers  " + std::to_string(count_layers));
}

void collider1::update() {
    GameManager& gm = GameManager::Instance();
    if (gm.thingsCount == 7) {
        gm.thingsCount = 50;  // parked, so the button slides in only once
        SharedClass::nextGlimo(ctx(), 3.78f);
    }
}

void collider1::on_trigger_enter(Collider& other) {
    const ObjectId item = other.game_object().id();
    if (std::find(m_handling.begin(), m_handling.end(), item) != m_handling.end()) return;
    m_handling.push_back(item);
    start_routine(OnTriggerEnter2D(other.game_object()), "OnTriggerEnter2D");
}

Routine collider1::OnTriggerEnter2D(GameObject& item) {
    // Taken before the waits, so the release at the end needs only the id and not the object.
    const ObjectId id = item.id();
    co_await wait(0.1);
    for (auto& step : SubSteps(trigger::play_cases(*this, ctx().scripts().rows<Case>(), item)))
        co_await step;
    std::erase(m_handling, id);
}

void collider1::particlePlay() {
    completion::short_burst(ctx(), completion::Burst::Standard);
}

Routine collider1::particleComplete() {
    return completion::two_stage(*this, {});
}
