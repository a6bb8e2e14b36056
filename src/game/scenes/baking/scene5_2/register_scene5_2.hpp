#pragma once
// Everything "Scene5_2" adds to the game's script registry: its scripts, its rows of the trigger
// case tables.

#include "platform/script.hpp"

void register_scene5_2(crumb::ScriptRegistry& registry);
