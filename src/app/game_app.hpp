#pragma once
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/scenario.hpp"

namespace crumb {

// Runs the game as the options say and returns the process's exit status.
int run_game(const Options& options);
// The headless runner's fixed steps: no window and no sound; drawn offscreen with
// --render; shown in the window at real-time pace for a --script without --headless.
int run_headless(const Options& options);
// Reads a scenario file ("-": standard input); false after one line on standard
// error when it cannot be read or is refused.
bool read_scenario(const std::string& file, std::vector<ScenarioStep>& steps);

}  // namespace crumb
