#pragma once
#include <string>
#include <vector>

#include "app/runner/scenario.hpp"

namespace crumb {

// Reads a scenario file ("-": standard input); false after one line on standard
// error when it cannot be read or is refused.
bool read_scenario(const std::string& file, std::vector<ScenarioStep>& steps);

}  // namespace crumb
