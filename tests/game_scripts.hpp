#pragma once
// The game's script classes, registered once for every test that builds a world
// from the shipped content.

#include "game/register_scripts.hpp"
#include "platform/script.hpp"

namespace crumb::testing {

inline const ScriptRegistry& game_scripts() {
    static const ScriptRegistry registry = [] {
        ScriptRegistry r;
        register_game_scripts(r);
        return r;
    }();
    return registry;
}

}  // namespace crumb::testing
