#pragma once
// Everything "Scene10" adds to the game's script registry: its scripts.

#include "platform/script.hpp"

void register_scene10(crumb::ScriptRegistry& registry);
