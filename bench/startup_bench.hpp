#pragma once
// crumb-bench --startup: how long the game takes from its process starting to its
// first drawn frame, in a window and offscreen.

namespace crumb::bench {

// Starts the game `runs` times in each mode (the window only where there is a
// display) and prints one line a mode, with medians.
int run_startup_bench(int runs);

}  // namespace crumb::bench
