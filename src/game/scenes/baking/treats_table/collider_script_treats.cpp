/*
 * Gives the treats table's triggers their answers: a case table matches the trigger and what
 * entered it, and picks the coroutine to run. The three packages share one unwrapping routine fed
 * with different names, while eggs and wall parts keep running counts in GameManager, so that the
 * last piece can set off the next step. Those counts are zeroed by TreatsDoor::open_treats()
 * before the scene loads, not here.
 */
#include "game/scenes/baking/treats_table/collider_script_treats.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/scenes/triggers/collider_script.hpp"
#include "game/toolkit/drag.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace collider_script_treats {

namespace {

// A package, its wrapper and the scissors that cut it.
struct Package {
    std::string_view wrapper;
    std::string_view scissors;
    std::string_view package;
};

constexpr Package kFloor{"floorwrap", "scissor", "floor"};
constexpr Package kSugar{"sugarwrap", "scissor1", "sugar"};
constexpr Package kGinger{"gingerwrap", "scissor2", "gingerpack"};

constexpr Slot kSlots[] = {
    {"base", "part1 (0)"},       {"front", "part1 (1)"},     {"front-botom", "part1 (2)"},
    {"front-wall", "part1 (3)"}, {"left-side", "part1 (4)"}, {"side-wall", "part1 (5)"},
};

// Which flame each candle lights, by the candle's name.
struct Candle {
    std::string_view candle;
    std::string_view flame;
};
constexpr Candle kCandles[] = {
    {"GameObjectcandle1", "flame1"},     {"GameObjectcandle2", "flame1 (1)"},
    {"GameObjectcandle3", "flame1 (2)"}, {"GameObjectcandle4", "flame1 (3)"},
    {"GameObjectcandle5", "flame1 (4)"},
};

TweenArgs slide(float y, float time) {
    return TweenArgs::Hash("y", y, "time", time, "islocal", true, "easetype", EaseType::linear);
}

// Takes the package by reference and uses it again after a wait, so it must outlive the coroutine;
// the three constants above do.
Routine unwrap(ColliderScript& self, const Package& p) {
    Context& c = self.ctx();
    c.log().info("OnTriggerEnter1");
    // The wrapper drops away, then the scissors leave.
    tween_steps::move_to(c, p.wrapper, slide(-3.51f, 1));
    SharedClass::disable_boxcollider(c, p.wrapper);
    // The slide takes 1 and the wait 1.5, so the wrapper has come to rest before the scissors go.
    co_await wait(1.5);
    // Used up: a tap on them as they go would stop them at the table's edge.
    SharedClass::disable_boxcollider(c, p.scissors);
    tween_steps::move_to(c, p.scissors,
                         TweenArgs::Hash("x", -2.2, "y", -6.04, "time", 1, "islocal", true,
                                         "easetype", EaseType::linear));
    // The package gets its Drag script here, once its wrapper is off; if it isn't found, the steps
    // below still run.
    if (GameObject* package = SharedClass::find(c, "AddComponent", p.package))
        c.add_script<Drag>(*package);
    object_steps::set_collider(self.game_object(), false);
    // Left until the slide has ended, because its target is local and so measured from the old
    // parent.
    SharedClass::change_Parent(c, p.wrapper, "bg");
}

std::string text_form(const GameObject& obj) {
    return obj.name() + " (GameObject)";
}

}  // namespace

std::span<const Slot> wall_slots() {
    return kSlots;
}

// Not a coroutine itself: it hands back the one that unwrap() makes, as do the two below.
Routine unwrap_floor(ColliderScript& self, GameObject&) {
    return unwrap(self, kFloor);
}

Routine unwrap_sugar(ColliderScript& self, GameObject&) {
    return unwrap(self, kSugar);
}

Routine unwrap_ginger(ColliderScript& self, GameObject&) {
    return unwrap(self, kGinger);
}

Routine egg(ColliderScript& self, GameObject& egg) {
    Context& c = self.ctx();
    GameManager& gm = GameManager::Instance();
    SharedClass::play_sound(c, "eggsound");
    gm.eggctr += 1;
    // With its collider off, this egg can't enter again and be counted twice.
    object_steps::set_collider(egg, false);
    object_steps::set_sprite(egg, false);
    SharedClass::enable_Rnderer(c, "eggshell1");
    SharedClass::enable_Rnderer(c, "eggshell2");
    SharedClass::enable_Rnderer(c, "yolk");
    co_await wait(1.5);
    SharedClass::enable_Rnderer(c, "yolk1");
    SharedClass::disable_Rnderer(c, "eggshell1");
    SharedClass::disable_Rnderer(c, "eggshell2");
    SharedClass::disable_Rnderer(c, "yolk");
    // Counts 1 and 2 stop here; at 3 the basket closes to more eggs and leaves, and its button
    // wakes.
    if (gm.eggctr != kEggs) co_return;
    SharedClass::disable_boxcollider(c, "eggcollider");
    tween_steps::move_to(
        c, "eggbasket",
        TweenArgs::Hash("x", -1582, "time", 1, "islocal", true, "easetype", EaseType::linear));
    co_await wait(1.5);
    SharedClass::change_Parent(c, "eggbasket", "bg");
    object_steps::set_button(c, "Button (4)", true);
}

// Nothing here waits: the base starts settling and the roller's button wakes in the same step.
// treats_table::roll() later hides the hand and switches that button off again.
Routine dough_base(ColliderScript& self, GameObject& base) {
    Context& c = self.ctx();
    c.log().info("OnTriggerEnter1");
    SharedClass::play_sound(c, "dragsound");
    SharedClass::play_sound(c, "particles");
    SharedClass::play_particle(c, "Gud");
    SharedClass::play_particle(c, "Gud1");
    SharedClass::play_particle(c, "Gud2");
    c.tweens().move_to(base, TweenArgs::Hash("x", 1.97, "Y", -1.29, "time", 1, "islocal", true,
                                             "easetype", EaseType::linear));
    object_steps::set_collider(base, false);
    object_steps::set_collider(self.game_object(), false);
    SharedClass::DestroyDrag(c, self.game_object());
    object_steps::set_button(c, "roller", true);
    SharedClass::enable_Rnderer(c, "hand");
    co_return;
}

// The part isn't moved into the slot: its sprite is hidden and the slot's own is shown instead.
// Both colliders go off, so a filled slot takes no second part.
Routine wall_part(ColliderScript& self, GameObject& part) {
    Context& c = self.ctx();
    GameManager& gm = GameManager::Instance();
    gm.gridctr += 1;
    object_steps::set_collider(self.game_object(), false);
    object_steps::set_collider(part, false);
    c.log().info("other gameObject:" + text_form(part));
    object_steps::set_sprite(self.game_object(), true);
    object_steps::set_sprite(part, false);
    // At 6 the renderer of "grid" goes off and the object in grid1 is switched on; an unset grid1
    // is reported as a content error, not followed.
    if (gm.gridctr == kWallParts) {
        SharedClass::disable_Rnderer(c, "grid");
        if (self.grid1)
            self.grid1->set_active(true);
        else
            c.content_error("grid1", self.game_object().name(), "no object set in the content");
    }
    co_return;
}

// One case row serves the five candles; the trigger's own name picks the flame, so
// "GameObjectcandle3" lights "flame1 (2)". An unlisted name lights nothing.
Routine candle(ColliderScript& self, GameObject&) {
    object_steps::set_collider(self.game_object(), false);
    for (const Candle& k : kCandles)
        if (self.game_object().name() == k.candle) SharedClass::enable_Rnderer(self.ctx(), k.flame);
    co_return;
}

std::span<const trigger::Case<ColliderScript>> cases() {
    using trigger::By;
    // A leading "#" matches the trigger by tag instead of name. The space in "egg " matters: "egg
    // (1)" fits, "eggbasket" and "eggshell1" do not.
    static constexpr trigger::Case<ColliderScript> table[] = {
        // On the treats table each corner takes only its own things: another
        // corner's piece dragged across a trigger does nothing there.
        {"collide", By::Name, "scissor", &unwrap_floor},
        {"collide1", By::Name, "scissor1", &unwrap_sugar},
        {"collide2", By::Name, "scissor2", &unwrap_ginger},
        {"eggcollider", By::NameStart, "egg ", &egg},
        {"collidedough", By::Name, "dough_base", &dough_base},
        // The wall parts, each slot taking its one part (wall_slots() lists the
        // same pairs).
        {"base", By::Name, "part1 (0)", &wall_part},
        {"front", By::Name, "part1 (1)", &wall_part},
        {"front-botom", By::Name, "part1 (2)", &wall_part},
        {"front-wall", By::Name, "part1 (3)", &wall_part},
        {"left-side", By::Name, "part1 (4)", &wall_part},
        {"side-wall", By::Name, "part1 (5)", &wall_part},
        {"#candle", By::Name, "match", &candle},
    };
    return table;
}

}  // namespace collider_script_treats
