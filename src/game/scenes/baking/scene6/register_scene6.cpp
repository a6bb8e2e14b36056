/*
 * Hands the registry the baking belt scene's two scripts and its rows of the trigger case table.
 */
#include "game/scenes/baking/scene6/register_scene6.hpp"

#include "game/scenes/baking/scene6/baking_ways.hpp"
#include "game/scenes/baking/scene6/collider_script_scene6.hpp"
#include "game/scenes/baking/scene6/scene66.hpp"

void register_scene6(crumb::ScriptRegistry& registry) {
    registry.add<Scene66>();
    registry.add<BakingWays>();
    registry.add_rows("Scene6", collider_script_scene6::cases());
}
