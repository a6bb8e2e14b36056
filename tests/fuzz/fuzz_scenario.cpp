// libFuzzer target: the scenario parser and the checks made before the first
// frame. Any text is either a list of steps or one refusal, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/runner/scenario.hpp"
#include "app/runner/scenario_check.hpp"

namespace {

// The scenario is read as a file in a folder of its own, empty, so an include can
// reach only what it names by a full path. One folder serves every run.
const std::string& scenario_name() {
    static const std::string name = [] {
        const auto dir = std::filesystem::temp_directory_path() / "crumb-fuzz-scenario-empty";
        std::filesystem::create_directories(dir);
        return (dir / "fuzz.txt").string();
    }();
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const auto steps = crumb::parse_scenario(in, scenario_name());
        static const crumb::ScriptRegistry no_scripts;
        (void)crumb::check_scenario(steps, scenario_name(), no_scripts, 60);
    } catch (const crumb::ScenarioError&) {
    }
    return 0;
}
