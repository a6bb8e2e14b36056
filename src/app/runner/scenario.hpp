#pragma once
// Scenarios: the scripts the headless runner plays, one step a line.

#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace crumb {

// Every kind of scenario line has one row: its word, how many words may follow, its
// usage, how its words are read, what checks it before the run and how it is
// played. A new kind of line is one row and its functions in the table
// (scenario_lines.cpp); --help lists the rows, and a test holds docs/headless.md to
// them.

class HeadlessRunner;
class ScriptRegistry;
struct ScenarioStep;

// A line's words refused: why, without the place (the reader adds it).
struct LineRefused {
    std::string what;
};

// How a played line leaves the run: on to the next line; over (the game quit or its
// content was refused); or failed, with the error logged.
enum class Played { Next, Stop, Failed };

struct ScenarioLine {
    std::string_view word;
    std::size_t min_args;
    std::size_t max_args;
    std::string_view usage;
    // Reads the line's words (the first is the line's own word) into the step;
    // throws LineRefused. Null for "include", which the reader replaces by a file.
    void (*parse)(const std::vector<std::string>& words, ScenarioStep& s);
    // A problem found before the run, "" for none; null: nothing to check.
    std::string (*check)(const ScenarioStep& s, const ScriptRegistry& scripts, double fps);
    Played (*play)(HeadlessRunner& runner, const ScenarioStep& s, const std::string& file);
};

std::span<const ScenarioLine> scenario_lines();
// The row of a line's first word, or null.
const ScenarioLine* scenario_line(std::string_view word);
// Every row's usage, one a line, each indented by two blanks.
std::string scenario_lines_usage();

struct ScenarioStep {
    // The row of the line's kind.
    const ScenarioLine* kind = nullptr;
    int line = 0;
    std::string file;  // the scenario file the line is in (an included one's own)
    std::string text;  // the line as written, for messages
    std::string name;  // object, scene, key or file
    std::string target;
    std::string method;
    std::optional<int> arg;
    double seconds = 0;
    long frames = 0;
    std::vector<Vec2> points;         // world points of the "-at" and "drag-path" lines
    std::vector<std::string> states;  // the words after the name of an "expect" line
};

// "FILE:LINE: problem".
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Waits, frames and timeouts beyond this are a mistake in the scenario, not a plan.
inline constexpr double kMaxScenarioSeconds = 24 * 60 * 60;
// A line longer than this is refused before it is read whole (names of a megabyte
// still pass, and are shortened where they are shown).
inline constexpr std::size_t kMaxScenarioLineBytes = std::size_t{4} << 20;
// A scenario with the files it includes is refused past either bound (the whole game
// played through is under a thousand lines and 30 KB): each line kept is a step in
// memory, so short lines without end would grow without bound.
inline constexpr std::size_t kMaxScenarioLines = 100'000;
inline constexpr std::size_t kMaxScenarioBytes = std::size_t{64} << 20;

// The steps of a scenario, with `include FILE` lines replaced by FILE's steps (FILE
// relative to the including file's folder; for standard input, to the working
// directory). A missing file, a loop of includes or a scenario past the bounds
// above is refused like a bad line.
std::vector<ScenarioStep> parse_scenario(std::istream& in, const std::string& file);
std::vector<ScenarioStep> parse_scenario_file(const std::string& file);

}  // namespace crumb
