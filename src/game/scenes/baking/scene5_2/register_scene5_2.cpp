/*
 * Adds the scene's two script classes to the registry and files its collider2 rows under the scene
 * name "Scene5_2".
 */
#include "game/scenes/baking/scene5_2/register_scene5_2.hpp"

#include "game/scenes/baking/scene5_2/collider2_scene5_2.hpp"
#include "game/scenes/baking/scene5_2/pass_cake.hpp"
#include "game/scenes/baking/scene5_2/scene5_2.hpp"

void register_scene5_2(crumb::ScriptRegistry& registry) {
    registry.add<scene5_2>();
    registry.add<PassCake>();
    registry.add_rows("Scene5_2", collider2_scene5_2::cases());
}
