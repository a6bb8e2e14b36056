/*
 * Adds the scene8 script to the registry it is handed.
 */
#include "game/scenes/serving/scene8/register_scene8.hpp"

#include "game/scenes/serving/scene8/scene8.hpp"

void register_scene8(crumb::ScriptRegistry& registry) {
    registry.add<scene8>();
}
