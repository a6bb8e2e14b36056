#pragma once
#include "app/options.hpp"

namespace crumb {

// Runs the game as the options say and returns the process's exit status.
int run_game(const Options& options);

}  // namespace crumb
