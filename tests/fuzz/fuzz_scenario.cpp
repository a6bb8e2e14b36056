// libFuzzer target: the scenario parser and the checks made before the first
// frame. Any text is either a list of steps or one refusal, never a crash.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/scenario.hpp"
#include "app/scenario_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const auto steps = crumb::parse_scenario(in, "fuzz.txt");
        static const crumb::ScriptRegistry no_scripts;
        (void)crumb::check_scenario(steps, "fuzz.txt", no_scripts, 60);
    } catch (const crumb::ScenarioError&) {
    }
    return 0;
}
