#pragma once
// crumb-bench --game: a whole headless game, played from a scenario as fast as the
// machine goes, measured in simulated seconds per wall second.

#include <string>

namespace crumb::bench {

// The scenario the benchmark plays when none is named: the whole game when it has
// a scenario of its own, else the shipped scenario with the most steps.
std::string default_game_scenario();

// Plays `script` `runs` times in one process; prints one result line (medians).
int run_game_bench(const std::string& script, int runs);

}  // namespace crumb::bench
