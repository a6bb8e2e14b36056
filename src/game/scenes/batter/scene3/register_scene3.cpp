/*
 * Enters the scene's script in the registry and files its drag extras and the rows for collider1
 * under "Scene3".
 */
#include "game/scenes/batter/scene3/register_scene3.hpp"

#include "game/scenes/batter/scene3/collider1_scene3.hpp"
#include "game/scenes/batter/scene3/scene3.hpp"
#include "game/toolkit/drag_extras.hpp"

void register_scene3(crumb::ScriptRegistry& registry) {
    registry.add<scene3>();
    drag_extras::add(registry, "Scene3", scene3::drag_extras());
    registry.add_rows("Scene3", collider1_scene3::cases());
}
