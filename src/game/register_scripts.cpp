#include "game/register_scripts.hpp"

#include "game/shell/loading_scene.hpp"

void register_game_scripts(crumb::ScriptRegistry& registry) { registry.add<LoadingScene>(); }
