/*
 * Reads scenario text into a flat list of steps, with included files expanded in place. parse_into
 * takes a line at a time, splits it into words and either recurses through include_file or has
 * parse_line build a step from the table entry for its first word. One Reading is shared by the
 * whole recursion, so the size limits and the loop check span all the files. Helpers throw Fail
 * with just the problem; parse_into adds the file and line and throws ScenarioError, which ends
 * the reading.
 */
#include "app/runner/scenario.hpp"

#include <filesystem>
#include <fstream>

#include "engine/log/log_text.hpp"

namespace crumb {

namespace {

using Fail = LineRefused;

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            // There is no escape for a quote inside a quoted name. An empty pair "" still yields a
            // word, an empty one.
            std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw Fail{"unterminated quoted name"};
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw Fail{"a quoted name must be followed by a blank"};
        } else {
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

ScenarioStep parse_line(const std::vector<std::string>& words) {
    // Needs at least one word; parse_into skips blank lines before it gets here.
    const ScenarioLine* kind = scenario_line(words[0]);
    if (!kind) throw Fail{"unknown step \"" + words[0] + "\""};
    // The step's own name is not counted as an argument.
    const std::size_t n = words.size() - 1;
    if (n < kind->min_args || n > kind->max_args)
        throw Fail{"expected: " + std::string(kind->usage)};
    ScenarioStep s;
    s.kind = kind;
    kind->parse(words, s);
    return s;
}

namespace fs = std::filesystem;

// What the reading has gone through so far, over every file it includes.
struct Reading {
    // Holds canonical paths, so that two spellings of one file compare equal.
    std::vector<fs::path> chain;  // the files being read, outermost first, to refuse a loop
    std::size_t lines = 0;
    std::size_t bytes = 0;
};

void parse_into(std::istream& in, const std::string& file, const fs::path& folder, Reading& reading,
                std::vector<ScenarioStep>& steps);

// The steps of an included file, read in place of its include line.
void include_file(const std::vector<std::string>& words, const fs::path& folder, Reading& reading,
                  std::vector<ScenarioStep>& steps) {
    if (words.size() != 2) throw Fail{"expected: include FILE"};
    // A relative name starts from the folder of the including file, not from the current
    // directory.
    fs::path path = fs::path(words[1]).is_absolute() ? fs::path(words[1]) : folder / words[1];
    std::error_code ec;
    fs::path key = fs::weakly_canonical(path, ec);
    // If the path cannot be canonicalised, a purely textual clean-up still folds "a/../b" into
    // "b".
    if (ec) key = path.lexically_normal();
    for (const fs::path& open : reading.chain)
        if (open == key) throw Fail{"include loop: \"" + words[1] + "\" is already being read"};
    // Checked before opening: a pipe would block the open, a device never end.
    if (!fs::is_regular_file(path, ec))
        throw Fail{"cannot read included file \"" + path.string() + "\"" +
                   (fs::exists(path, ec) ? " (not a regular file)" : "")};
    std::ifstream in(path);
    if (!in) throw Fail{"cannot read included file \"" + path.string() + "\""};
    reading.chain.push_back(key);
    parse_into(in, path.string(), path.parent_path(), reading, steps);
    // Removed once read, so the same file may be included again later; just a file still being
    // read counts as a loop.
    reading.chain.pop_back();
}

// As std::getline, but a line longer than kMaxScenarioLineBytes is not read on:
// `too_long` is set (a file without line breaks could be of any size).
bool read_line(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    // Reading the buffer directly bypasses the stream's own state handling, hence the eofbit set
    // by hand below.
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        // Tested after the newline and before the append, so a line of exactly the limit passes
        // and one more byte is refused.
        if (line.size() == kMaxScenarioLineBytes) {
            too_long = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    in.setstate(std::ios::eofbit);
    // True for a last line without a newline; false when nothing was left, so a final newline does
    // not add an empty line.
    return any;
}

void parse_into(std::istream& in, const std::string& file, const fs::path& folder, Reading& reading,
                std::vector<ScenarioStep>& steps) {
    std::string line;
    int number = 0;
    bool too_long = false;
    // Captures number by reference, so the message carries the line current at the time of the
    // call.
    const auto refuse = [&](const std::string& problem) {
        return ScenarioError(printable(file, 1000) + ":" + std::to_string(number) + ": " + problem);
    };
    while (read_line(in, line, too_long)) {
        ++number;
        if (too_long)
            throw refuse("a line over " + std::to_string(kMaxScenarioLineBytes) + " bytes");
        // The added one stands for the line break. Comments and blank lines count towards both
        // limits, as this comes before they are skipped.
        reading.bytes += line.size() + 1;
        if (++reading.lines > kMaxScenarioLines)
            throw refuse("the scenario with its includes is over " +
                         std::to_string(kMaxScenarioLines) + " lines");
        if (reading.bytes > kMaxScenarioBytes)
            throw refuse("the scenario with its includes is over " +
                         std::to_string(kMaxScenarioBytes) + " bytes");
        // A comment is not read as words: its quotes need not pair up.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            auto words = split_words(line);
            if (words[0] == "include") {
                include_file(words, folder, reading, steps);
                continue;
            }
            ScenarioStep s = parse_line(words);
            s.line = number;
            s.file = file;
            // Keeps the line as written, quotes included, without its indentation or trailing
            // blanks.
            s.text = line.substr(first);
            while (!s.text.empty() && (s.text.back() == '\r' || s.text.back() == ' '))
                s.text.pop_back();
            steps.push_back(std::move(s));
        } catch (const Fail& f) {
            throw ScenarioError(
                printable(file + ":" + std::to_string(number) + ": " + f.what, 1000));
        }
    }
}

// Builds the key the same way as include_file, so an include that leads back to the outermost file
// is recognised.
fs::path key_of(const std::string& file) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(file, ec);
    return ec ? fs::path(file).lexically_normal() : key;
}

}  // namespace

std::vector<ScenarioStep> parse_scenario(std::istream& in, const std::string& file) {
    std::vector<ScenarioStep> steps;
    Reading reading;
    fs::path folder = fs::current_path();
    // Standard input has no path: it adds nothing to the chain, and its includes start from the
    // current directory.
    if (file != "<stdin>") {
        reading.chain.push_back(key_of(file));
        folder = fs::path(file).parent_path();
    }
    parse_into(in, file, folder, reading, steps);
    return steps;
}

std::vector<ScenarioStep> parse_scenario_file(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScenarioError(file + ": cannot read the scenario");
    return parse_scenario(in, file);
}

}  // namespace crumb
