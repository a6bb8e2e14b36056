#pragma once
// Everything "Scene4" adds to the game's script registry: its scripts, its rows of the trigger case
// tables and its Drag extras.

#include "platform/script.hpp"

void register_scene4(crumb::ScriptRegistry& registry);
