#pragma once
// The case table of a trigger script: whose trigger, what has to enter it, and the
// steps to run. A trigger routine plays every case that applies, in the table's
// order; after a case has run (waits and all), the next one's condition is tested
// at that moment. Each scene keeps its cases' steps in its own folder:
//
//     {"collider_Add_Ingredients", By::Name, "Milk1", &collider1_scene3::milk},

#include <span>
#include <string_view>

#include "game/toolkit/sub_steps.hpp"
#include "platform/game_object.hpp"
#include "platform/routine.hpp"

namespace trigger {

// NameStart: any entering object whose name begins with `other` ("egg " for
// "egg 1" to "egg 3").
enum class By { Anything, Name, Tag, NameStart };

template <class Trigger>
struct Case {
    std::string_view trigger;  // the name of the trigger's own object, or "#" and its tag
    By by;
    std::string_view other;  // the entering object's name or tag ("" for anything)
    crumb::Routine (*steps)(Trigger& self, crumb::GameObject& item);
};

bool applies(std::string_view trigger, By by, std::string_view other, const crumb::GameObject& self,
             const crumb::GameObject& item);

template <class Trigger>
crumb::Routine play_cases(Trigger& self, std::span<const Case<Trigger>> cases,
                          crumb::GameObject& item) {
    for (const Case<Trigger>& c : cases) {
        if (!applies(c.trigger, c.by, c.other, self.game_object(), item)) continue;
        for (auto& step : SubSteps(c.steps(self, item))) co_await step;
    }
}

}  // namespace trigger
