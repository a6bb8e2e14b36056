#pragma once
// Everything "Scene4_1" adds to the game's script registry: its scripts.

#include "platform/script.hpp"

void register_scene4_1(crumb::ScriptRegistry& registry);
