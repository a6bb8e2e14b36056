#pragma once
// Everything "Scene66" adds to the game's script registry: its scripts and its Drag extras.

#include "platform/script.hpp"

void register_scene66(crumb::ScriptRegistry& registry);
