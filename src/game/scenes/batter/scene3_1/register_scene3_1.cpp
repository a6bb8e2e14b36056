/*
 * Enters the juice machine's script in the registry and files its drag extras and the rows for
 * collider1 under "Scene3.1".
 */
#include "game/scenes/batter/scene3_1/register_scene3_1.hpp"

#include "game/scenes/batter/scene3_1/collider1_scene3_1.hpp"
#include "game/scenes/batter/scene3_1/scene3_1.hpp"
#include "game/toolkit/drag_extras.hpp"

void register_scene3_1(crumb::ScriptRegistry& registry) {
    registry.add<Scene3_1>();
    drag_extras::add(registry, "Scene3.1", Scene3_1::drag_extras());
    registry.add_rows("Scene3.1", collider1_scene3_1::cases());
}
