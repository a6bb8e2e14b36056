/*
 * One class plays two parts, told apart by the name of its object: on the controller it makes the
 * board and watches the game state each frame, on a button it answers the press. Only the
 * controller's copy has board_shown set, so the belt button hands its choice over to that copy.
 * The oven and pots buttons zero the shared visit counts before loading their scenes, which read
 * them on opening.
 */
#include "game/scenes/baking/scene6/baking_ways.hpp"

#include "game/flow/game_manager.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

namespace {

struct Way {
    std::string_view button;
    void (BakingWays::*choose)();
};

constexpr std::string_view kBoard = "baking ways board";
constexpr std::string_view kButtons[] = {"way_belt", "way_oven", "way_pots"};

}  // namespace

void BakingWays::describe(ScriptTable<BakingWays>&) {}

void BakingWays::reset_oven_rounds() {
    GameManager& gm = GameManager::Instance();
    gm.ovenCount = 0;
    gm.takeOut_baked = 0;
}

void BakingWays::start() {
    if (game_object().name() != kController) return;
    // The flag is set only if the board was really made; otherwise update has nothing to put away.
    if (ctx().instantiate(kTemplate, &game_object())) board_shown = true;
}

// A child who goes straight for the belt has chosen it: once the first grill
// bakes, the board leaves.
void BakingWays::update() {
    // put_board_away clears the flag, so the move starts once and not on every frame.
    if (!board_shown) return;
    if (!GameManager::Instance().itime1) put_board_away();
}

void BakingWays::on_pointer_down() {
    static constexpr Way kWays[] = {
        {"way_belt", &BakingWays::choose_belt},
        {"way_oven", &BakingWays::choose_oven},
        {"way_pots", &BakingWays::choose_pots},
    };
    for (const Way& w : kWays)
        if (game_object().name() == w.button) return (this->*w.choose)();
}

void BakingWays::choose_belt() {
    SharedClass::play_sound(ctx(), "click");
    // Goes through the controller so that its board_shown is cleared; otherwise its update would
    // send the board away a second time when baking starts.
    if (GameObject* controller = ctx().find(kController))
        if (auto* ways = controller->get<BakingWays>()) return ways->put_board_away();
    put_board_away();
}

void BakingWays::choose_oven() {
    SharedClass::play_sound(ctx(), "click");
    reset_oven_rounds();
    ctx().load_scene("Scene5_1");
}

void BakingWays::choose_pots() {
    SharedClass::play_sound(ctx(), "click");
    reset_oven_rounds();
    ctx().load_scene("Scene5_2");
}

void BakingWays::put_board_away() {
    Context& c = ctx();
    board_shown = false;
    // The buttons go dead before the board moves, so a press during the 0.6 second slide cannot
    // load another scene.
    for (std::string_view button : kButtons) {
        SharedClass::disable_boxcollider(c, button);
        SharedClass::disable_animator(c, button);
    }
    tween_steps::move_to(c, kBoard,
                         TweenArgs::Hash("y", 7, "easetype", EaseType::easeInBack, "time", 0.6));
}
