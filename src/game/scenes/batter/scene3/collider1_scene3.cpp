#include "game/scenes/batter/scene3/collider1_scene3.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "game/flow/game_manager.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/dropped_item.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/pour.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/sub_steps.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;
using dropped_item::Dropped;
using dropped_item::take_dropped;
using object_steps::wake_button;
using pour_steps::kBag;
using pour_steps::kBottle;
using pour_steps::Pour;
using pour_steps::PourKind;
using tween_steps::grow;
using tween_steps::move_to;
using tween_steps::scale_to;

namespace collider1_scene3 {

namespace {

// How each kind of item is taken when it lands in the bowl.
constexpr Dropped kBottleDrop{};
constexpr Dropped kBagDrop{.settle = 0.1, .animator = false};
// Pots and the spoon keep their drag; the trigger's own object loses its (none).
constexpr Dropped kPotDrop{.keeps_drag = true};
constexpr Dropped kSpoonDrop{.keeps_drag = true, .hide = false};
constexpr Dropped kButterDrop{.settle = 0.1, .hide = false};
constexpr Dropped kEggDrop{.animator = false};

// The double is inactive, so no name finds it: the bowl's own field holds it.
void show_flour_double(Context& c) {
    GameObject* bowl = SharedClass::find(c, "flour", "collider_Add_Ingredients");
    if (!bowl) return;
    auto* trigger = bowl->get<collider1>();
    if (trigger && trigger->flour)
        trigger->flour->set_active(true);
    else
        c.content_error("flour", bowl->name(), "no flour double set in its collider1");
}

// clang-format off
// The bowl's three kinds of container (with the hint hands hidden at the drop and
// at the end), then its six ingredients, a row each.
//                          form     taken        at drop       at end        pours away       after
constexpr PourKind kBottles{kBottle, kBottleDrop, "",           "",           4, 6.63f, -1.7f,  1};
constexpr PourKind kBags   {kBag,    kBagDrop,    "indicator1", "indicator2", 4, 6.48f, -1.79f, 2};
constexpr PourKind kPots   {kBag,    kPotDrop,    "indicator1", "",           2, 6.48f, -1,     1};

//                      kind      pouring double   particle            layer           grows
//                      next button, then where they differ: angle at rest, splash, a double
//                      that starts inactive
constexpr Pour kMilk   {kBottles, "milkBottle",    "milk_particle",    "milk_layer",   0.5f,
                        "flour_button", 0, "milk-splash"};
constexpr Pour kFlour  {kBags,    "flour_bag1",    "flour_particle",   "flour_layer",  0.7f,
                        "butter_button", 0, "", &show_flour_double};
constexpr Pour kSugar  {kPots,    "sugar_pot1",    "sugar_particle",   "sugar_layer",  1,
                        "salt_button"};
constexpr Pour kSalt   {kPots,    "salt_pot1",     "salt_particle",    "salt_layer",   1,
                        "baking_button"};
constexpr Pour kGinger {kBags,    "ginger_bag1",   "ginger_particle",  "ginger_layer", 1,
                        "vanilla_button", -105};
constexpr Pour kVanilla{kBottles, "vanillaBottle", "vanilla_particle", "vanila",       0.5f,
                        "eggs_button"};
// clang-format on

// Both butter pieces drop into the bowl; the second one also sends the plate away.
Routine butter_piece(collider1& self, GameObject& item, bool second) {
    Context& c = self.ctx();
    const std::string piece = item.name();
    // The hand at the plate has nothing more to show once the last piece is in.
    if (second) SharedClass::disable_Rnderer(c, "indicator1");
    for (auto& step : SubSteps(take_dropped(self, item, kButterDrop))) co_await step;
    SharedClass::change_Parent(c, piece, "bowl");
    co_await wait(0.1);
    move_to(c, piece,
            TweenArgs::Hash("x", -0.64, "y", second ? 1.9 : 1.64, "easetype", EaseType::linear,
                            "speed", 7, "islocal", true));
    co_await wait(0.1);
    // A different request, so it takes over from the first move where it stands.
    move_to(c, piece,
            TweenArgs::Hash("x", -0.64, "y", second ? 0.94 : 0.64, "easetype",
                            EaseType::easeInOutBounce, "speed", 8, "islocal", true));
    completion::celebrate(self);
    if (!second) {
        wake_button(c, "butter2");
        co_return;
    }
    co_await wait(1);
    SharedClass::GlimoXY(c, "butter_plate", 6.48f, -2.29f, 1);
    wake_button(c, "sugar_button");
}

// One scoop: the spoon goes to the bowl, its load empties into `soda`, and it
// comes back to the box.
Routine scoop(Context& c, std::string_view soda, double emptying, double returning) {
    move_to(c, "banking_spoon",
            TweenArgs::Hash("x", -2.43, "y", -0.66, "easetype", EaseType::linear, "islocal", true,
                            "speed", 10));
    co_await wait(0.1);
    scale_to(c, "spoon_soda", grow(0, 2));
    scale_to(c, soda, grow(0.7f, 2));
    co_await wait(emptying);
    move_to(c, "banking_spoon",
            TweenArgs::Hash("x", 1.03, "y", -1.64, "easetype", EaseType::easeInOutQuint, "islocal",
                            true, "speed", 5));
    co_await wait(returning);
}

}  // namespace

Routine counting(collider1& self, GameObject& item) {
    Context& c = self.ctx();
    ++GameManager::Instance().thingsCount;
    SharedClass::DestroyDrag(c, self.game_object());
    completion::celebrate(self);
    static constexpr std::array<std::string_view, 7> kPictures = {"1", "2", "3", "4",
                                                                  "5", "6", "7"};
    if (std::find(kPictures.begin(), kPictures.end(), item.name()) != kPictures.end()) {
        SharedClass::disable_Rnderer(c, item.name());
        SharedClass::enable_Rnderer(c, "7 (1)");
    }
    co_return;
}

Routine milk(collider1& self, GameObject& item) {
    // The cap was sent away by its tap already; it goes once more, further off.
    SharedClass::HorizontalGlimo(self.ctx(), "cap", 10, 0.5f);
    return pour_steps::pour(self, item, kMilk);
}

Routine flour_bag(collider1& self, GameObject& item) {
    return pour_steps::pour(self, item, kFlour);
}

Routine butter1(collider1& self, GameObject& item) {
    return butter_piece(self, item, false);
}

Routine butter2(collider1& self, GameObject& item) {
    return butter_piece(self, item, true);
}

Routine sugar_pot(collider1& self, GameObject& item) {
    for (auto& step : SubSteps(pour_steps::pour(self, item, kSugar))) co_await step;
    // The sugar is the last of the first bar: it leaves and the second bar arrives.
    Context& c = self.ctx();
    self.invoke("particlePlay", 0.1);
    move_to(c, "grid_buttons",
            TweenArgs::Hash("x", -3.69, "easetype", EaseType::easeInOutBounce, "speed", 5));
    move_to(
        c, "grid_buttons2",
        TweenArgs::Hash("x", -0.24, "easetype", EaseType::easeInOutBounce, "speed", 5, "delay", 1));
}

Routine salt_pot(collider1& self, GameObject& item) {
    return pour_steps::pour(self, item, kSalt);
}

Routine baking_powder(collider1& self, GameObject& item) {
    Context& c = self.ctx();
    SharedClass::disable_Rnderer(c, "indicator1");
    // The spoon keeps its drag component: it is dragged to the bowl twice.
    for (auto& step : SubSteps(take_dropped(self, item, kSpoonDrop))) co_await step;
    co_await wait(0.5);
    GameManager& gm = GameManager::Instance();
    if (gm.baking_count == 1) {
        for (auto& step : SubSteps(scoop(c, "soda2", 2, 1))) co_await step;
        wake_button(c, "ginger_button");
        move_to(c, "bakingPowder",
                TweenArgs::Hash("x", 6, "easetype", EaseType::linear, "islocal", true, "speed", 6));
    } else if (gm.baking_count == 0) {
        for (auto& step : SubSteps(scoop(c, "soda1", 1, 2))) co_await step;
        wake_button(c, "banking_spoon");  // dragged again for the second scoop
        gm.baking_count = 1;
    } else {
        completion::celebrate(self);
        co_return;
    }
    self.invoke("particlePlay", 0.1);
    completion::celebrate(self);
}

Routine ginger_bag(collider1& self, GameObject& item) {
    return pour_steps::pour(self, item, kGinger);
}

Routine vanilla(collider1& self, GameObject& item) {
    return pour_steps::pour(self, item, kVanilla);
}

Routine egg(collider1& self, GameObject& item) {
    Context& c = self.ctx();
    SharedClass::disable_Rnderer(c, "indicator3");
    for (auto& step : SubSteps(take_dropped(self, item, kEggDrop))) co_await step;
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
    static constexpr std::array<std::string_view, 3> kPlaced = {"egg_placed", "egg_placed2",
                                                                "egg_placed3"};
    if (place >= 1 && place <= 3) SharedClass::enable_Rnderer(c, kPlaced[place - 1]);
    if (place == 3) {
        co_await wait(0.2);
        move_to(c, "Eggs",
                TweenArgs::Hash("x", 10, "easetype", EaseType::easeInOutBounce, "islocal", true,
                                "speed", 5));
        completion::offer_next(c, 0.6);
    }
    completion::celebrate(self);
}

std::span<const trigger::Case<collider1>> cases() {
    using trigger::By;
    static constexpr trigger::Case<collider1> table[] = {
        {"collider_Ingredients", By::Anything, "", &counting},
        {"collider_Add_Ingredients", By::Name, "Milk1", &milk},
        {"collider_Add_Ingredients", By::Name, "flour_bag", &flour_bag},
        {"collider_Add_Ingredients", By::Name, "butter1", &butter1},
        {"collider_Add_Ingredients", By::Name, "butter2", &butter2},
        {"collider_Add_Ingredients", By::Name, "sugar_pot", &sugar_pot},
        {"collider_Add_Ingredients", By::Name, "salt_pot", &salt_pot},
        {"collider_Add_Ingredients", By::Name, "banking_spoon", &baking_powder},
        {"collider_Add_Ingredients", By::Name, "ginger_bag", &ginger_bag},
        {"collider_Add_Ingredients", By::Name, "vanilla1", &vanilla},
        {"collider_Add_Ingredients", By::Tag, "eggs", &egg},
    };
    return table;
}

}  // namespace collider1_scene3
