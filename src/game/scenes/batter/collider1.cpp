/*
 * Plays out what follows when an item enters one of the scene's triggers. An entry starts a
 * routine that walks a fixed table of cases, and a case that fits the trigger and the item runs
 * its steps to the end before the next row is tested. The steps run timed sounds, particles and
 * tweens on objects that they mostly find by name. The bowl's cases form a chain from milk to
 * eggs, in which finishing one ingredient enables the button or piece for the next. Progress that
 * has to outlast a single entry, such as the scoop and egg counts, is kept in GameManager.
 */
#include "game/scenes/batter/collider1.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "game/scenes/batter/sub_steps.hpp"
#include "game/shell/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace {

// The dropped item is handled through its own components, not looked up by name.
void set_collider(GameObject& item, bool on) {
    // A missing component is reported with the object's name, so a badly set up scene object can
    // be traced. The animator and sprite helpers below follow the same pattern.
    if (auto* c = item.get<BoxCollider>())
        c->set_enabled(on);
    else
        item.ctx().content_error("box collider", item.name(), "object has no box collider");
}

void set_animator(GameObject& item, bool on) {
    if (auto* a = item.get<Animator>())
        a->set_enabled(on);
    else
        item.ctx().content_error("animator", item.name(), "object has no animator");
}

void set_sprite(GameObject& item, bool on) {
    if (auto* r = item.get<SpriteRenderer>())
        r->set_enabled(on);
    else
        item.ctx().content_error("sprite", item.name(), "object has no sprite renderer");
}

// An ingredient button works again once the previous ingredient is in the bowl.
void enable_button(Context& c, std::string_view name) {
    SharedClass::enable_boxcollider(c, name);
    SharedClass::enable_animator(c, name);
}

// The text "move_to" only labels the lookup. When find gives no object, the tween is skipped and
// the calling routine carries on with its remaining steps.
void move_to(Context& c, std::string_view name, const TweenArgs& args) {
    if (GameObject* obj = SharedClass::find(c, "move_to", name)) c.tweens().move_to(*obj, args);
}

void scale_to(Context& c, std::string_view name, const TweenArgs& args) {
    if (GameObject* obj = SharedClass::find(c, "scale_to", name)) c.tweens().scale_to(*obj, args);
}

// Builds a tween to the same scale on both axes. It also shrinks: grow(0, 2) empties the spoon.
// The second argument is a speed, not a duration, so the waits in the pouring routines have to be
// tuned by hand to match.
TweenArgs grow(float to, float speed) {
    return TweenArgs::Hash("x", to, "y", to, "easetype", EaseType::linear, "speed", speed);
}

}  // namespace

// The names given here are the ones that start_routine and invoke use as strings. Renaming
// "Start", "particleComplete" or "particlePlay" means changing those strings too, and the compiler
// will not notice a mismatch.
void collider1::describe(ScriptTable<collider1>& t) {
    t.field("flour", &collider1::flour);
    t.field("final_layer", &collider1::final_layer);
    t.field("mixing_layers", &collider1::mixing_layers);
    t.routine("Start", &collider1::Start);
    t.routine("particleComplete", &collider1::particleComplete);
    t.method("particlePlay", &collider1::particlePlay);
}

// The order is part of the game: after a case has run (waits and all), the next
// one's condition is tested at that moment.
const std::vector<collider1::Case>& collider1::cases() {
    using By = Case::By;
    // Built on the first call and then shared by all instances. The rows hold pointers to member
    // functions, so each instance runs the steps on itself.
    static const std::vector<Case> table = {
        {"collider_Ingredients", By::Anything, "", &collider1::counting},
        {"collider_Add_Ingredients", By::Name, "Milk1", &collider1::milk},
        {"collider_Add_Ingredients", By::Name, "flour_bag", &collider1::flour_bag},
        {"collider_Add_Ingredients", By::Name, "butter1", &collider1::butter1},
        {"collider_Add_Ingredients", By::Name, "butter2", &collider1::butter2},
        {"collider_Add_Ingredients", By::Name, "sugar_pot", &collider1::sugar_pot},
        {"collider_Add_Ingredients", By::Name, "salt_pot", &collider1::salt_pot},
        {"collider_Add_Ingredients", By::Name, "banking_spoon", &collider1::baking_powder},
        {"collider_Add_Ingredients", By::Name, "ginger_bag", &collider1::ginger_bag},
        {"collider_Add_Ingredients", By::Name, "vanilla1", &collider1::vanilla},
        {"collider_Add_Ingredients", By::Tag, "eggs", &collider1::egg},
        // The scenes after this one add their cases here, in this order: fruit into
        // the juice machine (bowl trigger, tag "fruits"), "juice-bowl",
        // "mixtureMachine" and "choc1" (both given "bowl"), "collider_baking",
        // "collider_baking2".
    };
    return table;
}

// The trigger's own name is checked first, because the same script sits on several objects and
// each should react only to its own rows. A row of kind Anything ignores what entered, Name
// compares the item's name, and Tag lets several differently named objects share one row.
bool collider1::applies(const Case& c, const GameObject& item) const {
    if (game_object().name() != c.trigger) return false;
    switch (c.by) {
        case Case::By::Anything:
            return true;
        case Case::By::Name:
            return item.name() == c.other;
        case Case::By::Tag:
            return item.tag() == c.other;
    }
    return false;
}

void collider1::start() {
    start_routine("Start");
}

Routine collider1::Start() {
    const int fruit = GameManager::Instance().selected_fruit;
    // Each fruit has three consecutive layers, so fruit 4 gives 12 and its layers are 12, 13 and
    // 14. A number outside 0 to 9 leaves the index at its initial 0.
    if (fruit >= 0 && fruit <= 9) count_layers = 3 * fruit;
    co_await wait(0.1);
    ctx().log().info("count_layers  " + std::to_string(count_layers));
}

void collider1::update() {
    GameManager& gm = GameManager::Instance();
    // The count is raised by counting() and lives in GameManager, so whichever instance updates
    // first after the seventh item shows the button and parks the value. Later items count on from
    // 50 and do not meet this test again.
    if (gm.thingsCount == 7) {
        gm.thingsCount = 50;  // parked, so the button slides in only once
        SharedClass::nextGlimo(ctx(), 3.78f);
    }
}

// Every entry gets a routine of its own, so two items dropped close together run side by side,
// interleaved at their waits. Steps that share objects or counters have to allow for that.
void collider1::on_trigger_enter(Collider& other) {
    start_routine(OnTriggerEnter2D(other.game_object()), "OnTriggerEnter2D");
}

Routine collider1::OnTriggerEnter2D(GameObject& item) {
    // The names and tag are read only after this delay, not at the moment of contact.
    co_await wait(0.1);
    for (const Case& c : cases()) {
        if (!applies(c, item)) continue;
        // Drives the case's routine inside this one until it is done, which is what holds back the
        // next row. There is no break after a match: an item named in one row and also tagged
        // "eggs" would run both cases, the named one first.
        for (SubSteps steps((this->*c.steps)(item)); !steps.done();) co_await steps;
    }
}

void collider1::particlePlay() {
    completion::short_burst(ctx(), completion::Burst::Standard);
}

Routine collider1::particleComplete() {
    return completion::two_stage(*this, {});
}

// Has no waits, so the count, the celebration and the picture swap all happen in one go. The
// closing co_return is what makes this function a coroutine.
Routine collider1::counting(GameObject& item) {
    Context& c = ctx();
    ++GameManager::Instance().thingsCount;
    SharedClass::DestroyDrag(c, game_object());
    celebrate();
    static constexpr std::array<std::string_view, 7> kPictures = {"1", "2", "3", "4",
                                                                  "5", "6", "7"};
    // Every item is counted, but only those named "1" to "7" are hidden and replaced by the
    // picture "7 (1)".
    if (std::ranges::find(kPictures, item.name()) != kPictures.end()) {
        SharedClass::disable_Rnderer(c, item.name());
        SharedClass::enable_Rnderer(c, "7 (1)");
    }
    co_return;
}

// The dropped bottle is hidden and a separate object, "milkBottle", does the pouring in its place.
// The waits add up to 7.9 seconds before the flour button works, which keeps the next ingredient
// out until this pour has finished.
Routine collider1::milk(GameObject& item) {
    Context& c = ctx();
    SharedClass::play_sound(c, "dragging");
    SharedClass::HorizontalGlimo(c, "cap", 10, 0.5f);
    SharedClass::DestroyDrag(c, item);
    // With its drag removed and its collider off, the item can neither be pulled away nor enter
    // the trigger again while the pour runs.
    set_animator(item, false);
    set_collider(item, false);
    co_await wait(0.1);
    set_sprite(item, false);
    SharedClass::enable_Rnderer(c, "milkBottle");
    co_await wait(0.1);
    SharedClass::play_particle(c, "milk_particle");
    co_await wait(0.5);
    SharedClass::enable_Rnderer(c, "milk-splash");
    scale_to(c, "milk_layer", grow(1, 0.5f));
    co_await wait(0.2);
    // The layer's tween runs on its own during this wait. The particles have played for 4.7
    // seconds (0.5 + 0.2 + 4) when they are stopped below.
    co_await wait(4);
    SharedClass::disable_Rnderer(c, "milk-splash");
    SharedClass::stop_particle(c, "milk_particle");
    co_await wait(1);
    SharedClass::RotateTo(c, "milkBottle", 0, 0.1f);
    SharedClass::stop_sound(c, "dragging");
    co_await wait(1);
    SharedClass::GlimoXY(c, "milkBottle", 6.63f, -1.7f, 1);
    co_await wait(1);
    enable_button(c, "flour_button");
    celebrate();
}

// Pours like milk, but the waits come to 7.5 seconds and the double is switched on as a whole
// object instead of through its renderer.
Routine collider1::flour_bag(GameObject& item) {
    Context& c = ctx();
    SharedClass::disable_Rnderer(c, "indicator1");
    SharedClass::DestroyDrag(c, item);
    co_await wait(0.1);
    set_collider(item, false);
    co_await wait(0.1);
    set_sprite(item, false);
    // The double is inactive, so no name finds it: the bowl's own field holds it.
    if (GameObject* bowl = SharedClass::find(c, "flour", "collider_Add_Ingredients")) {
        // The bowl is looked up and its script read, so the double is taken from the bowl's
        // instance. If the field is unset, the error is reported and the rest of the pour still
        // runs, ending with the butter button enabled.
        auto* trigger = bowl->get<collider1>();
        if (trigger && trigger->flour)
            trigger->flour->set_active(true);
        else
            c.content_error("flour", bowl->name(), "no flour double set in its collider1");
    }
    co_await wait(0.2);
    SharedClass::play_sound(c, "dragging");
    SharedClass::play_particle(c, "flour_particle");
    co_await wait(0.1);
    scale_to(c, "flour_layer", grow(1, 0.7f));
    co_await wait(4);
    SharedClass::stop_particle(c, "flour_particle");
    SharedClass::stop_sound(c, "dragging");
    SharedClass::RotateTo(c, "flour_bag1", 0, 0.1f);
    co_await wait(1);
    SharedClass::GlimoXY(c, "flour_bag1", 6.48f, -1.79f, 1);
    co_await wait(2);
    celebrate();
    SharedClass::disable_Rnderer(c, "indicator2");
    enable_button(c, "butter_button");
}

// Not a coroutine itself: it hands back the routine made by butter_piece, so no extra layer has to
// be driven.
Routine collider1::butter1(GameObject& item) {
    return butter_piece(item, false);
}
Routine collider1::butter2(GameObject& item) {
    return butter_piece(item, true);
}

Routine collider1::butter_piece(GameObject& item, bool second) {
    Context& c = ctx();
    // An own copy of the name, kept in the coroutine across the waits, since it is used again
    // after each of them.
    const std::string piece = item.name();
    SharedClass::DestroyDrag(c, item);
    co_await wait(0.1);
    set_collider(item, false);
    set_animator(item, false);
    // The new parent has to be set before the moves, because their coordinates are local and are
    // meant relative to the bowl.
    SharedClass::change_Parent(c, piece, "bowl");
    co_await wait(0.1);
    // The piece heads for a point above its resting place, then drops with a bounce. The first
    // piece goes to 1.64 and settles at 0.64, the second goes to 1.9 and settles at 0.94, so it
    // lies 0.3 higher, on top of the first.
    move_to(c, piece,
            TweenArgs::Hash("x", -0.64, "y", second ? 1.9 : 1.64, "easetype", EaseType::linear,
                            "speed", 7, "islocal", true));
    co_await wait(0.1);
    // A different request, so it takes over from the first move where it stands.
    move_to(c, piece,
            TweenArgs::Hash("x", -0.64, "y", second ? 0.94 : 0.64, "easetype",
                            EaseType::easeInOutBounce, "speed", 8, "islocal", true));
    celebrate();
    if (!second) {
        // Here the next step is the second piece itself, not a button: it becomes usable only once
        // the first is in the bowl.
        enable_button(c, "butter2");
        co_return;
    }
    co_await wait(1);
    SharedClass::GlimoXY(c, "butter_plate", 6.48f, -2.29f, 1);
    enable_button(c, "sugar_button");
}

Routine collider1::sugar_pot(GameObject& item) {
    return pour_pot(item, {"sugar_pot1", "sugar_particle", "sugar_layer", "salt_button", true});
}

Routine collider1::salt_pot(GameObject& item) {
    return pour_pot(item, {"salt_pot1", "salt_particle", "salt_layer", "baking_button", false});
}

// The Pot is taken by value on purpose. Callers pass a temporary and return at once, so a
// reference would dangle after the first wait. Its string views point to literals and stay valid.
Routine collider1::pour_pot(GameObject& item, Pot pot) {
    Context& c = ctx();
    SharedClass::disable_Rnderer(c, "indicator1");
    // The trigger's own object has no drag; the pot keeps its own.
    SharedClass::DestroyDrag(c, game_object());
    set_animator(item, false);
    set_collider(item, false);
    co_await wait(0.1);
    set_sprite(item, false);
    SharedClass::enable_Rnderer(c, pot.double_name);
    co_await wait(0.2);
    SharedClass::play_sound(c, "dragging");
    SharedClass::play_particle(c, pot.particle);
    co_await wait(0.1);
    scale_to(c, pot.layer, grow(1, 1));
    co_await wait(2);
    SharedClass::stop_particle(c, pot.particle);
    SharedClass::stop_sound(c, "dragging");
    SharedClass::RotateTo(c, pot.double_name, 0, 0.1f);
    co_await wait(1);
    SharedClass::GlimoXY(c, pot.double_name, 6.48f, -1, 1);
    co_await wait(1);
    // After sugar the first button bar moves off and the second follows one second later. This
    // comes before enabling the next button, which for sugar is "salt_button".
    if (pot.last_of_first_bar) {
        invoke("particlePlay", 0.1);
        move_to(c, "grid_buttons",
                TweenArgs::Hash("x", -3.69, "easetype", EaseType::easeInOutBounce, "speed", 5));
        move_to(c, "grid_buttons2",
                TweenArgs::Hash("x", -0.24, "easetype", EaseType::easeInOutBounce, "speed", 5,
                                "delay", 1));
    }
    enable_button(c, pot.next_button);
    celebrate();
}

Routine collider1::baking_powder(GameObject& item) {
    Context& c = ctx();
    SharedClass::disable_Rnderer(c, "indicator1");
    // The spoon keeps its drag component: it is dragged to the bowl twice.
    SharedClass::DestroyDrag(c, game_object());
    set_animator(item, false);
    set_collider(item, false);
    co_await wait(0.5);
    const TweenArgs to_bowl = TweenArgs::Hash("x", -2.43, "y", -0.66, "easetype", EaseType::linear,
                                              "islocal", true, "speed", 10);
    const TweenArgs back = TweenArgs::Hash("x", 1.03, "y", -1.64, "easetype",
                                           EaseType::easeInOutQuint, "islocal", true, "speed", 5);
    // Read once, after the wait, and used to choose the branch: 0 is the first scoop, 1 the
    // second. Any other value only celebrates, without moving the spoon.
    const int scoop = GameManager::Instance().baking_count;
    if (scoop == 1) {
        move_to(c, "banking_spoon", to_bowl);
        co_await wait(0.1);
        scale_to(c, "spoon_soda", grow(0, 2));
        scale_to(c, "soda2", grow(0.7f, 2));
        co_await wait(2);
        move_to(c, "banking_spoon", back);
        co_await wait(1);
        enable_button(c, "ginger_button");
        move_to(c, "bakingPowder",
                TweenArgs::Hash("x", 6, "easetype", EaseType::linear, "islocal", true, "speed", 6));
        invoke("particlePlay", 0.1);
        celebrate();
    } else if (scoop == 0) {
        move_to(c, "banking_spoon", to_bowl);
        co_await wait(0.1);
        scale_to(c, "spoon_soda", grow(0, 2));
        scale_to(c, "soda1", grow(0.7f, 2));
        co_await wait(1);
        move_to(c, "banking_spoon", back);
        co_await wait(2);
        // The spoon was disabled when it was dropped, so it has to be enabled again for its second
        // trip. The count changes right after, with no wait between, so the next drop already
        // reads 1 and takes the other branch.
        SharedClass::enable_boxcollider(c, "banking_spoon");
        SharedClass::enable_animator(c, "banking_spoon");
        GameManager::Instance().baking_count = 1;
        invoke("particlePlay", 0.1);
        celebrate();
    } else {
        celebrate();
    }
}

// Follows the flour's timing, but the double is shown through its renderer and comes to rest at
// -105 degrees instead of 0.
Routine collider1::ginger_bag(GameObject& item) {
    Context& c = ctx();
    SharedClass::disable_Rnderer(c, "indicator1");
    SharedClass::DestroyDrag(c, item);
    co_await wait(0.1);
    set_collider(item, false);
    co_await wait(0.1);
    set_sprite(item, false);
    SharedClass::enable_Rnderer(c, "ginger_bag1");
    co_await wait(0.2);
    SharedClass::play_sound(c, "dragging");
    SharedClass::play_particle(c, "ginger_particle");
    co_await wait(0.1);
    scale_to(c, "ginger_layer", grow(1, 1));
    co_await wait(4);
    SharedClass::stop_particle(c, "ginger_particle");
    SharedClass::stop_sound(c, "dragging");
    SharedClass::RotateTo(c, "ginger_bag1", -105, 0.1f);
    co_await wait(1);
    SharedClass::GlimoXY(c, "ginger_bag1", 6.48f, -1.79f, 1);
    co_await wait(2);
    celebrate();
    SharedClass::disable_Rnderer(c, "indicator2");
    enable_button(c, "vanilla_button");
}

// Uses the milk's waits, 7.9 seconds in all, without the cap and the splash. Its end opens the
// last ingredient, the eggs.
Routine collider1::vanilla(GameObject& item) {
    Context& c = ctx();
    SharedClass::play_sound(c, "dragging");
    SharedClass::DestroyDrag(c, item);
    set_animator(item, false);
    set_collider(item, false);
    co_await wait(0.1);
    set_sprite(item, false);
    SharedClass::enable_Rnderer(c, "vanillaBottle");
    co_await wait(0.1);
    SharedClass::play_particle(c, "vanilla_particle");
    co_await wait(0.5);
    scale_to(c, "vanila", grow(1, 0.5f));
    co_await wait(0.2);
    co_await wait(4);
    SharedClass::stop_particle(c, "vanilla_particle");
    co_await wait(1);
    SharedClass::RotateTo(c, "vanillaBottle", 0, 0.1f);
    SharedClass::stop_sound(c, "dragging");
    co_await wait(1);
    SharedClass::GlimoXY(c, "vanillaBottle", 6.63f, -1.7f, 1);
    co_await wait(1);
    enable_button(c, "eggs_button");
    celebrate();
}

// Chosen by tag, so each object tagged "eggs" runs this once dropped in the bowl. Its drag and
// collider go first, so one egg cannot be counted twice.
Routine collider1::egg(GameObject& item) {
    Context& c = ctx();
    SharedClass::disable_Rnderer(c, "indicator3");
    SharedClass::DestroyDrag(c, item);
    set_collider(item, false);
    co_await wait(0.1);
    set_sprite(item, false);
    SharedClass::enable_Rnderer(c, "egg_bowl");
    co_await wait(0.3);
    // The egg's place is the count its own crack made, kept across the wait: eggs
    // dropped in quick succession, whose waits overlap, still land in drop order.
    const int place = ++GameManager::Instance().eggs_count;
    SharedClass::play_sound(c, "cracking_sound");
    SharedClass::disable_Rnderer(c, "egg_bowl");
    SharedClass::enable_Rnderer(c, "egg_broken");
    co_await wait(0.3);
    SharedClass::disable_Rnderer(c, "egg_broken");
    // The places fill in order, one renderer for each. The third egg also sends "Eggs" away and
    // brings in "next". A count above 3 shows no further egg but still celebrates.
    if (place == 1) {
        SharedClass::enable_Rnderer(c, "egg_placed");
    } else if (place == 2) {
        SharedClass::enable_Rnderer(c, "egg_placed2");
    } else if (place == 3) {
        SharedClass::enable_Rnderer(c, "egg_placed3");
        co_await wait(0.2);
        move_to(c, "Eggs",
                TweenArgs::Hash("x", 10, "easetype", EaseType::easeInOutBounce, "islocal", true,
                                "speed", 5));
        move_to(c, "next",
                TweenArgs::Hash("x", 388, "easetype", EaseType::easeInOutBounce, "islocal", true,
                                "time", 0.6));
    }
    celebrate();
}
