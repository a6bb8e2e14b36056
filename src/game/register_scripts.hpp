#pragma once
#include "platform/script.hpp"

// Every script class the scene files may name.
void register_game_scripts(crumb::ScriptRegistry& registry);
