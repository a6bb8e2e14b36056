// libFuzzer target: the scenario parser and the checks made before the first
// frame. Any text is either a list of steps or one refusal, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/scenario.hpp"
#include "app/scenario_check.hpp"

// Included files are looked for beside "fuzz.txt": in a folder of its own, empty,
// so an input can only include what it names by a full path.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string dir = (std::filesystem::temp_directory_path() / "crumb-fuzz-XXXXXX").string();
    if (::mkdtemp(dir.data())) std::filesystem::current_path(dir);
    return 0;
}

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
