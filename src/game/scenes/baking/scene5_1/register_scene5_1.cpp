/*
 * Registers the oven scene's script and adds, under "Scene5_1", its reactions to tray presses and
 * its rows for collider1.
 */
#include "game/scenes/baking/scene5_1/register_scene5_1.hpp"

#include "game/scenes/baking/scene5_1/collider1_scene5_1.hpp"
#include "game/scenes/baking/scene5_1/scene5_1.hpp"
#include "game/toolkit/drag_extras.hpp"

void register_scene5_1(crumb::ScriptRegistry& registry) {
    registry.add<scene5_1>();
    drag_extras::add(registry, "Scene5_1", scene5_1::drag_extras());
    registry.add_rows("Scene5_1", collider1_scene5_1::cases());
}
