#pragma once
// Everything "Scene8" adds to the game's script registry: its scripts.

#include "platform/script.hpp"

void register_scene8(crumb::ScriptRegistry& registry);
