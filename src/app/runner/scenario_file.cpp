/*
 * Turns a scenario path, or "-" for standard input, into steps, and reports a folder, a failed
 * open or read, or a refused line on standard error with a false return. Parse errors arrive as
 * ScenarioError, which already carries their place.
 */
#include "app/runner/scenario_file.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/log/log_text.hpp"

namespace crumb {

bool read_scenario(const std::string& file, std::vector<ScenarioStep>& steps) {
    try {
        if (file == "-") {
            steps = parse_scenario(std::cin, "<stdin>");
        } else {
            // A folder opens like a file and reads as empty: a scenario that passes doing nothing.
            std::error_code ec;
            if (std::filesystem::is_directory(file, ec)) {
                std::cerr << "crumb: cannot read scenario " << printable(file, 1000)
                          << ": it is a folder\n";
                return false;
            }
            std::ifstream in(file);
            if (!in) {
                std::cerr << "crumb: cannot read scenario " << printable(file, 1000) << ": "
                          << std::strerror(errno) << "\n";
                return false;
            }
            steps = parse_scenario(in, file);
            // Reading lines stops alike at the end of the file and at a read error; without this
            // test a half-read scenario would pass as a whole one.
            if (in.bad()) {
                std::cerr << "crumb: cannot read scenario " << printable(file, 1000)
                          << ": reading it failed\n";
                return false;
            }
        }
    } catch (const ScenarioError& e) {
        std::cerr << "crumb: " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace crumb
