// libFuzzer target: the scenario parser and the checks made before the first
// frame. Any text is either a list of steps or one refusal, never a crash.
//
// What an input reads must be the same on every machine and at every moment, or a
// report cannot be replayed. An include that left the target's folder (a full
// path, or "../" into the temporary folder every process writes to) read whatever
// was there just then: a file of gigabytes without a line break made the parser
// read one line to libFuzzer's memory limit, a report gone with the file. So
// includes reach only the target's folder, which holds a few fixed files (one of
// them such a file, over the line limit), and an input whose include line names
// a path with a slash is not run.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/runner/scenario.hpp"
#include "app/runner/scenario_check.hpp"

namespace {

namespace fs = std::filesystem;

// The files an input may include, by name.
constexpr std::pair<const char*, const char*> kIncludable[] = {
    {"steps.txt", "wait 0.5\ntap \"Start button\"\ndrag-path 0 0 1 1 0.2\nexpect x at 1 2\n"},
    {"self.txt", "wait 1\ninclude self.txt\n"},
    {"outer.txt", "include steps.txt\ninclude self.txt\n"},
    {"bad.txt", "wait 1\nnot-a-step\n"},
};
// A file with no line break, longer than a line may be.
constexpr const char* kEndless = "endless.bin";

// Each file is written whole under a name of its own, then renamed into place, so
// a run starting beside another never reads one half written.
void put(const fs::path& dir, const char* name, std::string_view text) {
    const fs::path part = dir / (std::string(name) + ".part-" + std::to_string(::getpid()));
    std::ofstream(part, std::ios::binary) << text;
    fs::rename(part, dir / name);
}

const std::string& scenario_name() {
    static const std::string name = [] {
        const auto dir = fs::temp_directory_path() / "crumb-fuzz-scenario";
        fs::create_directories(dir);
        for (const auto& [file, text] : kIncludable) put(dir, file, text);
        put(dir, kEndless, std::string(crumb::kMaxScenarioLineBytes + 1, 'w'));
        return (dir / "fuzz.txt").string();
    }();
    return name;
}

// An include line that names a path with a slash could leave the folder.
bool may_leave_folder(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.find("include") != std::string_view::npos &&
            line.find('/') != std::string_view::npos)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (may_leave_folder(text)) return -1;  // -1: not kept in the corpus
    std::istringstream in(text);
    try {
        const auto steps = crumb::parse_scenario(in, scenario_name());
        static const crumb::ScriptRegistry no_scripts;
        (void)crumb::check_scenario(steps, scenario_name(), no_scripts, 60);
    } catch (const crumb::ScenarioError&) {
    }
    return 0;
}
