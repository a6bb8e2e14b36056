/*
 * Puts the scene7 script into the registry the caller passes in.
 */
#include "game/scenes/serving/scene7/register_scene7.hpp"

#include "game/scenes/serving/scene7/scene7.hpp"

void register_scene7(crumb::ScriptRegistry& registry) {
    registry.add<scene7>();
}
