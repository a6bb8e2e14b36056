#pragma once
// Everything "Scene6" adds to the game's script registry: its scripts, its rows of the trigger case
// tables.

#include "platform/script.hpp"

void register_scene6(crumb::ScriptRegistry& registry);
