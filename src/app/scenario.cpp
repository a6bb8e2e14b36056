/*
 * Reads scenario text into a flat list of steps. parse_scenario sets up the folder and the chain
 * of open files, then parse_into goes through the lines: split_words cuts a line up, parse_line
 * checks it against the grammar and fills a step, and include_file calls parse_into again for
 * another file. Steps from all files land in one vector in the order they will be met. Problems
 * are thrown as Fail without a place and become a ScenarioError where file and line number are
 * known.
 */
#include "app/scenario.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "app/object_state.hpp"
#include "engine/log/log_text.hpp"
#include "platform/std_compat.hpp"

namespace crumb {

namespace {

// A refusal without its place. It is not derived from std::exception, so a handler for that type
// does not catch it; parse_into does the conversion.
struct Fail {
    std::string what;
};

// Cuts a line at blanks, tabs and carriage returns, with double quotes around names that hold
// blanks: call "Big Door" Open 3 gives four words, the second being Big Door. A pair of quotes
// with nothing between gives an empty word. There is no escape, so a quoted name cannot contain a
// quote.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw Fail{"unterminated quoted name"};
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
            // Refuses "Door"Open, which would otherwise be read silently as two words.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw Fail{"a quoted name must be followed by a blank"};
        } else {
            // A quote inside a bare word has no special meaning and stays part of it.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
                ++end;
            word = line.substr(i, end - i);
            i = end;
        }
        words.push_back(std::move(word));
    }
    return words;
}

double seconds_of(const std::string& w) {
    double v = 0;
    auto [p, ec] = compat::from_chars(w.data(), w.data() + w.size(), v);
    // Three things are refused together: a word that is no number, one with something after the
    // number, such as "2s", and a value that is infinite, nan or negative.
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v) || v < 0)
        throw Fail{quote_name(w) + " is not a number of seconds"};
    if (v > kMaxScenarioSeconds)
        throw Fail{quote_name(w) + " seconds is more than a simulated day"};
    return v;
}

long whole_of(const std::string& w, bool allow_negative) {
    long v = 0;
    auto [p, ec] = compat::from_chars(w.data(), w.data() + w.size(), v);
    // Frame counts pass false and refuse a minus; int_of passes true, since a method may be given
    // a negative number.
    if (ec != std::errc() || p != w.data() + w.size() || (!allow_negative && v < 0))
        throw Fail{quote_name(w) + " is not a whole number"};
    return v;
}

// The number a `call` passes, which the method receives as an int.
int int_of(const std::string& w) {
    const long v = whole_of(w, true);
    if (v < INT_MIN || v > INT_MAX) throw Fail{quote_name(w) + " does not fit in an int"};
    return static_cast<int>(v);
}

float coordinate_of(const std::string& w) {
    float v = 0;
    auto [p, ec] = compat::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
        throw Fail{quote_name(w) + " is not a coordinate"};
    return v;
}

using Kind = ScenarioStep::Kind;

// "X Y" for the -at lines; "X1 Y1 X2 Y2 [X3 Y3 ...] [SECONDS]" for drag-path, where
// an odd count of numbers ends with the seconds.
void read_points(const std::vector<std::string>& words, ScenarioStep& s) {
    // The -at lines keep coordinates at n, which their grammar fixes at 2, so they store one
    // point. For drag-path, seven numbers give 7 - 7 % 2 = 6 coordinates, that is three points,
    // and the seventh is the seconds.
    std::size_t n = words.size() - 1;
    std::size_t coordinates = n;
    if (s.kind == Kind::DragPath) {
        if (n < 4) throw Fail{"expected: drag-path X1 Y1 X2 Y2 [X3 Y3 ...] [SECONDS]"};
        coordinates = n - n % 2;
        s.seconds = n % 2 ? seconds_of(words[n]) : 0.5;
    }
    for (std::size_t i = 1; i + 1 <= coordinates; i += 2)
        s.points.push_back({coordinate_of(words[i]), coordinate_of(words[i + 1])});
}

// The counts cover the words after the step's own word, and usage is the text shown when a line
// breaks them.
struct Grammar {
    Kind kind;
    std::size_t min_args;
    std::size_t max_args;
    const char* usage;
};

// Built at the first call and kept, so the references and iterators parse_line takes from it stay
// valid.
const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> g = {
        {"wait", {Kind::Wait, 1, 1, "wait SECONDS"}},
        {"step", {Kind::Step, 1, 1, "step SECONDS"}},
        {"frames", {Kind::Frames, 1, 1, "frames COUNT"}},
        {"tap", {Kind::Tap, 1, 1, "tap NAME"}},
        {"press", {Kind::Press, 1, 1, "press NAME"}},
        {"move", {Kind::Move, 1, 1, "move NAME"}},
        {"release", {Kind::Release, 0, 0, "release"}},
        {"drag", {Kind::Drag, 2, 3, "drag NAME TARGET [SECONDS]"}},
        {"key", {Kind::Key, 1, 1, "key back"}},
        {"call", {Kind::Call, 2, 3, "call NAME METHOD [INT]"}},
        {"print", {Kind::Print, 1, 1, "print NAME"}},
        {"until-scene", {Kind::UntilScene, 1, 2, "until-scene NAME [SECONDS]"}},
        {"expect-scene", {Kind::ExpectScene, 1, 1, "expect-scene NAME"}},
        {"shot", {Kind::Shot, 1, 1, "shot FILE"}},
        {"until-active", {Kind::UntilActive, 1, 2, "until-active NAME [SECONDS]"}},
        {"print-playing", {Kind::PrintPlaying, 0, 0, "print-playing"}},
        {"open-scene", {Kind::OpenScene, 1, 1, "open-scene NAME"}},
        {"expect",
         {Kind::Expect, 2, std::numeric_limits<std::size_t>::max(),
          "expect NAME STATE... (alive, gone, shown, hidden, live, dead, at X Y [within D])"}},
        {"tap-at", {Kind::TapAt, 2, 2, "tap-at X Y"}},
        {"press-at", {Kind::PressAt, 2, 2, "press-at X Y"}},
        {"move-at", {Kind::MoveAt, 2, 2, "move-at X Y"}},
        {"drag-path",
         {Kind::DragPath, 4, std::numeric_limits<std::size_t>::max(),
          "drag-path X1 Y1 X2 Y2 [X3 Y3 ...] [SECONDS]"}},
    };
    return g;
}

// Needs at least one word. The count check comes before the switch because the cases index words
// directly; a new kind with other limits must keep its indexes within its min_args.
ScenarioStep parse_line(const std::vector<std::string>& words) {
    auto it = grammar().find(words[0]);
    if (it == grammar().end()) throw Fail{"unknown step \"" + words[0] + "\""};
    const Grammar& g = it->second;
    std::size_t n = words.size() - 1;
    if (n < g.min_args || n > g.max_args) throw Fail{std::string("expected: ") + g.usage};

    ScenarioStep s;
    s.kind = g.kind;
    switch (g.kind) {
        case Kind::Wait:
        case Kind::Step:
            s.seconds = seconds_of(words[1]);
            break;
        case Kind::Frames:
            s.frames = whole_of(words[1], false);
            break;
        case Kind::Key:
            if (words[1] != "back") throw Fail{"the only key is \"back\""};
            s.name = words[1];
            break;
        case Kind::Drag:
            s.name = words[1];
            s.target = words[2];
            // n leaves out the step's own word, so 3 here means that the optional last argument is
            // present.
            s.seconds = n == 3 ? seconds_of(words[3]) : 0.5;
            break;
        case Kind::Call:
            s.name = words[1];
            s.method = words[2];
            if (n == 3) s.arg = int_of(words[3]);
            break;
        case Kind::UntilScene:
        case Kind::UntilActive:
            s.name = words[1];
            s.seconds = n == 2 ? seconds_of(words[2]) : 60;
            break;
        case Kind::Release:
        case Kind::PrintPlaying:
            break;
        case Kind::TapAt:
        case Kind::PressAt:
        case Kind::MoveAt:
        case Kind::DragPath:
            read_points(words, s);
            break;
        case Kind::Expect:
            s.name = words[1];
            s.states.assign(words.begin() + 2, words.end());
            try {
                // The parser of states throws its own exception type; turning it into Fail lets
                // parse_into add file and line.
                object_state::parse_expected(s.states);
            } catch (const std::invalid_argument& e) {
                throw Fail{e.what()};
            }
            break;
        // The remaining kinds, such as tap, print or shot, take a single name. A new kind that
        // needs more must get its own case, or its other words are dropped without a message.
        default:
            s.name = words[1];
            break;
    }
    return s;
}

namespace fs = std::filesystem;

// The files being read, outermost first, to refuse an include of one of them.
using IncludeChain = std::vector<fs::path>;

// Declared ahead because include_file and parse_into call each other.
void parse_into(std::istream& in, const std::string& file, const fs::path& folder,
                IncludeChain& chain, std::vector<ScenarioStep>& steps);

// The steps of an included file, read in place of its include line.
void include_file(const std::vector<std::string>& words, const fs::path& folder,
                  IncludeChain& chain, std::vector<ScenarioStep>& steps) {
    if (words.size() != 2) throw Fail{"expected: include FILE"};
    // A relative name starts from the folder of the including file, so "include b.txt" in
    // "sets/a.txt" opens "sets/b.txt".
    fs::path path = fs::path(words[1]).is_absolute() ? fs::path(words[1]) : folder / words[1];
    std::error_code ec;
    // Two spellings of one file, such as "a.txt" and "x/../a.txt", must give one key, or a loop
    // would go unnoticed. If the file system cannot resolve the path, it is at least tidied as
    // text.
    fs::path key = fs::weakly_canonical(path, ec);
    if (ec) key = path.lexically_normal();
    // The chain holds the files still open and not all those read before, so including one file
    // twice in a row is allowed.
    for (const fs::path& open : chain)
        if (open == key) throw Fail{"include loop: \"" + words[1] + "\" is already being read"};
    // Checked before opening: a pipe would block the open, a device never end.
    if (!fs::is_regular_file(path, ec))
        throw Fail{"cannot read included file \"" + path.string() + "\"" +
                   (fs::exists(path, ec) ? " (not a regular file)" : "")};
    std::ifstream in(path);
    if (!in) throw Fail{"cannot read included file \"" + path.string() + "\""};
    chain.push_back(key);
    parse_into(in, path.string(), path.parent_path(), chain, steps);
    // Must match the push above, or a later include of the same file would be taken for a loop.
    // After an exception it is skipped, which does no harm, as the whole read ends and the chain
    // with it.
    chain.pop_back();
}

void parse_into(std::istream& in, const std::string& file, const fs::path& folder,
                IncludeChain& chain, std::vector<ScenarioStep>& steps) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A comment is not read as words: its quotes need not pair up.
        const auto first = line.find_first_not_of(" \t\r");
        // Lines that are blank or start with "#" are skipped but counted, so numbers in messages
        // match the file. What remains has a non-blank character, so split_words gives at least
        // one word and words[0] exists.
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            auto words = split_words(line);
            if (words[0] == "include") {
                // Included steps are appended before the next line is read, which keeps them in
                // the place of the include line.
                include_file(words, folder, chain, steps);
                continue;
            }
            ScenarioStep s = parse_line(words);
            s.line = number;
            s.file = file;
            s.text = line.substr(first);
            // Drops the carriage return of a file with Windows line ends, so that it does not
            // appear in messages.
            while (!s.text.empty() && (s.text.back() == '\r' || s.text.back() == ' '))
                s.text.pop_back();
            steps.push_back(std::move(s));
        } catch (const Fail& f) {
            throw ScenarioError(
                printable(file + ":" + std::to_string(number) + ": " + f.what, 1000));
        }
    }
}

// Forms the key the same way as include_file, so that a file which includes itself is recognised.
fs::path key_of(const std::string& file) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(file, ec);
    return ec ? fs::path(file).lexically_normal() : key;
}

}  // namespace

std::vector<ScenarioStep> parse_scenario(std::istream& in, const std::string& file) {
    std::vector<ScenarioStep> steps;
    IncludeChain chain;
    fs::path folder = fs::current_path();
    // Standard input has no file of its own, so nothing enters the chain and includes start from
    // the working directory. For a bare name like "a.txt" the parent path is empty, which leads to
    // the working directory as well.
    if (file != "<stdin>") {
        chain.push_back(key_of(file));
        folder = fs::path(file).parent_path();
    }
    parse_into(in, file, folder, chain, steps);
    return steps;
}

std::vector<ScenarioStep> parse_scenario_file(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScenarioError(file + ": cannot read the scenario");
    return parse_scenario(in, file);
}

}  // namespace crumb
