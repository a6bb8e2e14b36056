#pragma once
// What a press or a release of a Drag object adds for particular objects of a
// scene (a pick-up sound, a hint hand). Each scene registers the extras of its own
// objects once, at start-up, in its own register function, into the script registry
// the world is given:
//
//     constexpr drag_extras::Extra kScene3Extras[] = {
//         {When::Press, Test::Name, "banking_spoon", &fill_spoon},
//     };
//     drag_extras::add(registry, "Scene3", kScene3Extras);
//
// Only the open scene's extras apply, in their list's order (several can apply to
// one object). A test compares the object's name or its tag.

#include <span>
#include <string_view>

#include "platform/context.hpp"
#include "platform/game_object.hpp"
#include "platform/script.hpp"

namespace drag_extras {

enum class When { Press, Release };
enum class Test { Name, Tag };

struct Extra {
    When when;
    Test test;
    std::string_view value;
    void (*steps)(crumb::Context& ctx);
};

// Adds to the scene's extras.
void add(crumb::ScriptRegistry& registry, std::string_view scene, std::span<const Extra> extras);

// Applies the open scene's extras for `obj` at that moment.
void apply(When when, crumb::GameObject& obj);

}  // namespace drag_extras
