/*
 * Adds Scene5 and its pen relay, AnimComplete, to the registry passed in.
 */
#include "game/scenes/batter/scene5/register_scene5.hpp"

#include "game/scenes/batter/scene5/anim_complete.hpp"
#include "game/scenes/batter/scene5/scene5.hpp"

void register_scene5(crumb::ScriptRegistry& registry) {
    registry.add<Scene5>();
    registry.add<AnimComplete>();
}
