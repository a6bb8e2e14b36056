#pragma once
// `crumb --headless --mash SECONDS [--seed N] [--script FILE]`: the scenario first,
// then a child's random input for SECONDS of simulated time (docs/headless.md).

#include "app/session/options.hpp"

namespace crumb {

// Ends with the line "mash: SECONDS s, N events, scenes visited A > B > ..., E errors".
// Exit status 1 if any error line came, else 0; 2 for bad options or a scenario
// that cannot be read.
int run_mash(const Options& options);

}  // namespace crumb
