#include "game/scenes/baking/treats_table/treats_table.hpp"

#include "game/flow/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "platform/components.hpp"

using namespace crumb;

void treats_table::describe(ScriptTable<treats_table>& t) {
    t.method("roll", &treats_table::roll);
    t.method("eggs_done", &treats_table::eggs_done);
    t.method("biscuit", &treats_table::biscuit);
    t.method("home", &treats_table::home);
    t.routine("particleComplete", &treats_table::particleComplete);
}

// The cream starts from an empty cake on every visit; the eggs and the bed
// puzzle keep their counts for the whole run, as the game always has.
void treats_table::start() {
    ctx().main_camera().aspect = 1.5f;
    GameManager::Instance().creamCount = 0;
    completion::celebrate(*this);
}

void treats_table::roll() {
    Context& c = ctx();
    SharedClass::disable_Rnderer(c, "hand");
    object_steps::set_button(c, "roller", false);
    SharedClass::enable_animator(c, "roller");
    SharedClass::play_sound(c, "dragsound");
    completion::celebrate(*this);
}

void treats_table::eggs_done() {
    object_steps::set_button(ctx(), "Button (4)", false);
    completion::short_burst(ctx(), completion::Burst::GudAndClick4);
    completion::celebrate(*this);
}

void treats_table::biscuit() {
    object_steps::set_button(ctx(), "biscuit_button", false);
    completion::short_burst(ctx(), completion::Burst::GudAndClick4);
}

void treats_table::home() {
    SharedClass::play_sound(ctx(), "click4");
    ctx().load_scene("MainScene11");
}

Routine treats_table::particleComplete() {
    return completion::two_stage(*this, {.wait_after_second = false});
}

void TreatsDoor::describe(ScriptTable<TreatsDoor>& t) {
    t.method("open_treats", &TreatsDoor::open_treats);
}

void TreatsDoor::open_treats() {
    SharedClass::play_sound(ctx(), "click4");
    // The egg and bed-piece counts never go back within one visit, but each
    // visit through this door is a fresh table: without this a second visit
    // could crack eggs and place pieces that never finish.
    GameManager& gm = GameManager::Instance();
    gm.eggctr = 0;
    gm.gridctr = 0;
    ctx().load_scene(treats_table::kScene);
}
