#pragma once
// Everything "TreatsTable" adds to the game's script registry: its scripts, its rows of the trigger
// case tables.

#include "platform/script.hpp"

void register_treats_table(crumb::ScriptRegistry& registry);
