#pragma once
#include "app/session/options.hpp"

namespace crumb {

// Runs the game as the options say and returns the process's exit status.
int run_game(const Options& options);
// The headless runner's fixed steps: no window and no sound; drawn offscreen with
// --render; shown in the window at real-time pace for a --script without --headless.
int run_headless(const Options& options);

}  // namespace crumb
