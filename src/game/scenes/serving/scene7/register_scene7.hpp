#pragma once
// Everything "Scene7" adds to the game's script registry: its scripts.

#include "platform/script.hpp"

void register_scene7(crumb::ScriptRegistry& registry);
