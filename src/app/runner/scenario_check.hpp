#pragma once
// Mistakes in a scenario that are plain before its first frame: a `call` of a
// method no script class has, or with a number it does not take, and frame
// counts beyond a simulated day. Those that depend on the scene wait for the run.

#include <string>
#include <vector>

#include "app/runner/scenario.hpp"
#include "platform/script.hpp"

namespace crumb {

// "FILE:LINE: problem" for the first mistake, or "" when none shows yet.
std::string check_scenario(const std::vector<ScenarioStep>& steps, const std::string& file,
                           const ScriptRegistry& scripts, double fps);

// The checks of single lines, for their rows (scenario_lines.cpp): a count of
// frames beyond a simulated day; a picture named outside the output folder; a
// call no registered class could answer.
std::string check_frames(const ScenarioStep& s, const ScriptRegistry& scripts, double fps);
std::string check_shot(const ScenarioStep& s, const ScriptRegistry& scripts, double fps);
std::string check_call(const ScenarioStep& s, const ScriptRegistry& scripts, double fps);

}  // namespace crumb
