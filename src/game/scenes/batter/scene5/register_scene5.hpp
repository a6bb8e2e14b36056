#pragma once
// Everything "Scene5" adds to the game's script registry: its scripts.

#include "platform/script.hpp"

void register_scene5(crumb::ScriptRegistry& registry);
