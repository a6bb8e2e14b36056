#pragma once
#include "app/options.hpp"

namespace crumb {

// Runs the game as the options say and returns the process's exit status.
int run_game(const Options& options);
// The headless runner: no window, no sound, fixed steps.
int run_headless(const Options& options);

}  // namespace crumb
