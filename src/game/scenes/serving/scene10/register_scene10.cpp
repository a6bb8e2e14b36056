/*
 * Adds scene10 and EatScript, both of which scene10 also attaches to the edible pieces.
 */
#include "game/scenes/serving/scene10/register_scene10.hpp"

#include "game/scenes/serving/scene10/eat_script.hpp"
#include "game/scenes/serving/scene10/scene10.hpp"

void register_scene10(crumb::ScriptRegistry& registry) {
    registry.add<scene10>();
    registry.add<EatScript>();
}
