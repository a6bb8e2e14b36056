#pragma once
// Scenarios: the scripts the headless runner plays, one step a line.

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace crumb {

struct ScenarioStep {
    enum class Kind {
        Wait,
        Step,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Drag,
        Key,
        Call,
        Print,
        UntilScene,
        ExpectScene,
        UntilActive,
        Shot,
        // The pointer at world points (as the main camera sees them).
        TapAt,
        PressAt,
        MoveAt,
        DragPath,
        PrintPlaying,
        OpenScene,
        // Checks what the child sees of an object now (app/object_state.hpp).
        Expect,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string file;  // the scenario file the line is in (an included one's own)
    std::string text;  // the line as written, for messages
    std::string name;  // object, scene, key or file
    std::string target;
    std::string method;
    std::optional<int> arg;
    double seconds = 0;
    long frames = 0;
    std::vector<Vec2> points;  // world points of the "-at" and "drag-path" lines
    std::vector<std::string> states;  // the words after the name of an "expect" line
};

// "FILE:LINE: problem".
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Waits, frames and timeouts beyond this are a mistake in the scenario, not a plan.
inline constexpr double kMaxScenarioSeconds = 24 * 60 * 60;

// The steps of a scenario, with `include FILE` lines replaced by FILE's steps (FILE
// relative to the including file's folder; for standard input, to the working
// directory). A missing file or a loop of includes is refused like a bad line.
std::vector<ScenarioStep> parse_scenario(std::istream& in, const std::string& file);
std::vector<ScenarioStep> parse_scenario_file(const std::string& file);

}  // namespace crumb
