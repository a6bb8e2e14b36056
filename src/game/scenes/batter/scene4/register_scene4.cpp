/*
 * Enters the mixing scene's script in the registry and files its drag extras and the rows for
 * collider1 under "Scene4".
 */
#include "game/scenes/batter/scene4/register_scene4.hpp"

#include "game/scenes/batter/scene4/collider1_scene4.hpp"
#include "game/scenes/batter/scene4/scene4.hpp"
#include "game/toolkit/drag_extras.hpp"

void register_scene4(crumb::ScriptRegistry& registry) {
    registry.add<scene4>();
    drag_extras::add(registry, "Scene4", scene4::drag_extras());
    registry.add_rows("Scene4", collider1_scene4::cases());
}
