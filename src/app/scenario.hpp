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
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;  // the line as written, for messages
    std::string name;  // object, scene, key or file
    std::string target;
    std::string method;
    std::optional<int> arg;
    double seconds = 0;
    long frames = 0;
    std::vector<Vec2> points;  // world points of the "-at" and "drag-path" lines
};

// "FILE:LINE: problem".
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Waits, frames and timeouts beyond this are a mistake in the scenario, not a plan.
inline constexpr double kMaxScenarioSeconds = 24 * 60 * 60;

std::vector<ScenarioStep> parse_scenario(std::istream& in, const std::string& file);

}  // namespace crumb
