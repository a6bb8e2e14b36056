/*
 * Adds both dough sheet scripts, scene4_1 and scene4_2, to the registry passed in.
 */
#include "game/scenes/batter/scene4_1/register_scene4_1.hpp"

#include "game/scenes/batter/scene4_1/scene4_1.hpp"
#include "game/scenes/batter/scene4_1/scene4_2.hpp"

void register_scene4_1(crumb::ScriptRegistry& registry) {
    registry.add<scene4_1>();
    registry.add<scene4_2>();
}
