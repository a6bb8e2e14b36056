
/*
 * Holds the table of scenario lines and the functions its rows point to. A row's parse function
 * turns the words into fields of a ScenarioStep, and its play function later reads those same
 * fields and drives the HeadlessRunner, so the two must agree on which fields are filled. Reading
 * refuses bad words by throwing LineRefused; playing answers with a Played value. The parse
 * functions index the words without counting them, so a line's word count must be held against its
 * row's min_args and max_args first.
 */
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/runner/headless_runner.hpp"
#include "app/runner/object_state.hpp"
#include "app/runner/scenario.hpp"
#include "app/runner/scenario_check.hpp"
#include "engine/log/log_text.hpp"
#include "platform/std_compat.hpp"

namespace crumb {

namespace {

// --- reading the words -----------------------------------------------------------

double seconds_of(const std::string& w) {
    double v = 0;
    auto [p, ec] = compat::from_chars(w.data(), w.data() + w.size(), v);
    // The end pointer must reach the end of the word, or "5s" would pass as 5. The finite test is
    // needed because from_chars also accepts "inf" and "nan", and a nan would slip through both
    // comparisons with a bound.
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v) || v < 0)
        throw LineRefused{quote_name(w) + " is not a number of seconds"};
    if (v > kMaxScenarioSeconds)
        throw LineRefused{quote_name(w) + " seconds is more than a simulated day"};
    return v;
}

long whole_of(const std::string& w, bool allow_negative) {
    long v = 0;
    auto [p, ec] = compat::from_chars(w.data(), w.data() + w.size(), v);
    // A number too large for a long sets the error code too, so it gets the same message as a word
    // that is no number.
    if (ec != std::errc() || p != w.data() + w.size() || (!allow_negative && v < 0))
        throw LineRefused{quote_name(w) + " is not a whole number"};
    return v;
}

// The number a `call` passes, which the method receives as an int.
int int_of(const std::string& w) {
    const long v = whole_of(w, true);
    // Where long is wider than int, 3000000000 is read without error above and would change its
    // value in the cast below.
    if (v < INT_MIN || v > INT_MAX) throw LineRefused{quote_name(w) + " does not fit in an int"};
    return static_cast<int>(v);
}

// Negative values are fine here, unlike for seconds: world points may lie on either side of the
// origin.
float coordinate_of(const std::string& w) {
    float v = 0;
    auto [p, ec] = compat::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
        throw LineRefused{quote_name(w) + " is not a coordinate"};
    return v;
}

using Words = std::vector<std::string>;

// Index 0 is the line's own word, so the first argument is w[1].
void read_name(const Words& w, ScenarioStep& s) {
    s.name = w[1];
}
void read_nothing(const Words&, ScenarioStep&) {}
void read_seconds(const Words& w, ScenarioStep& s) {
    s.seconds = seconds_of(w[1]);
}
void read_frames(const Words& w, ScenarioStep& s) {
    s.frames = whole_of(w[1], false);
}
void read_key(const Words& w, ScenarioStep& s) {
    if (w[1] != "back") throw LineRefused{"the only key is \"back\""};
    s.name = w[1];
}
void read_drag(const Words& w, ScenarioStep& s) {
    s.name = w[1];
    s.target = w[2];
    // Four words mean the optional seconds were given: "drag A B 2" takes 2 seconds, "drag A B"
    // half a second.
    s.seconds = w.size() == 4 ? seconds_of(w[3]) : 0.5;
}
void read_call(const Words& w, ScenarioStep& s) {
    s.name = w[1];
    s.method = w[2];
    // Without a fourth word arg stays empty, which keeps "no number" apart from the number 0.
    if (w.size() == 4) s.arg = int_of(w[3]);
}
// NAME [SECONDS], 60 seconds unless given.
void read_name_and_timeout(const Words& w, ScenarioStep& s) {
    s.name = w[1];
    s.seconds = w.size() == 3 ? seconds_of(w[2]) : 60;
}
// "X Y".
void read_point(const Words& w, ScenarioStep& s) {
    s.points.push_back({coordinate_of(w[1]), coordinate_of(w[2])});
}
// "X1 Y1 X2 Y2 [X3 Y3 ...] [SECONDS]": an odd count of numbers ends with the seconds.
void read_path(const Words& w, ScenarioStep& s) {
    // For "drag-path 0 0 10 0 2" n is 5, so coordinates is 4 and the last number, 2, becomes the
    // seconds. With "drag-path 0 0 10 0" n is 4, all four are coordinates and the drag takes 0.5
    // seconds.
    const std::size_t n = w.size() - 1;
    const std::size_t coordinates = n - n % 2;
    s.seconds = n % 2 ? seconds_of(w[n]) : 0.5;
    // Here i is the index of an X and i + 1 that of its Y; the bound keeps the seconds from being
    // read as a coordinate.
    for (std::size_t i = 1; i + 1 <= coordinates; i += 2)
        s.points.push_back({coordinate_of(w[i]), coordinate_of(w[i + 1])});
}
void read_expect(const Words& w, ScenarioStep& s) {
    s.name = w[1];
    // The row asks for at least two arguments, so there is at least one state to copy.
    s.states.assign(w.begin() + 2, w.end());
    try {
        // The result is dropped: this call is made for its exception, so that a misspelt state is
        // refused while reading and not in the middle of a run. play_expect parses the words
        // again.
        object_state::parse_expected(s.states);
    } catch (const std::invalid_argument& e) {
        throw LineRefused{e.what()};
    }
}

// --- playing them ----------------------------------------------------------------

Played go_on(bool going) {
    // The runner's calls return false when the run is over, which ends the scenario without
    // counting as a failure.
    return going ? Played::Next : Played::Stop;
}
Played failed(HeadlessRunner& r, const ScenarioStep& s, const std::string& file,
              const std::string& why) {
    r.fail(s, file, why);
    return Played::Failed;
}

Played play_wait(HeadlessRunner& r, const ScenarioStep& s, const std::string&) {
    return go_on(r.frames_for(s.seconds));
}
Played play_step(HeadlessRunner& r, const ScenarioStep& s, const std::string&) {
    return go_on(r.frame(s.seconds));
}
Played play_frames(HeadlessRunner& r, const ScenarioStep& s, const std::string&) {
    bool going = true;
    // The test of going ends the loop at the first frame that reports the end of the run, however
    // many frames are left.
    for (long i = 0; i < s.frames && going; ++i) going = r.next_frame();
    return go_on(going);
}
// The pointer at an object's aim point, or the step fails.
template <bool (HeadlessRunner::*Act)(Vec2)>
Played play_on_object(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    GameObject* o = r.resolve(s.name);
    if (!o) return failed(r, s, file, "no active object");
    return go_on((r.*Act)(r.aim_point(*o)));
}
Played play_release(HeadlessRunner& r, const ScenarioStep&, const std::string&) {
    return go_on(r.release_pointer());
}
Played play_drag(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    GameObject* from = r.resolve(s.name);
    if (!from) return failed(r, s, file, "no active object");
    GameObject* to = r.resolve(s.target);
    // The message names the target, since the line holds two names and the other lookup fails with
    // a plain "no active object".
    if (!to) return failed(r, s, file, "no active object " + quote_name(s.target));
    return go_on(r.drag_along({r.aim_point(*from), r.aim_point(*to)}, s.seconds));
}
// The pointer at world points, as the main camera sees them.
template <bool (HeadlessRunner::*Act)(Vec2)>
Played play_at_point(HeadlessRunner& r, const ScenarioStep& s, const std::string&) {
    // read_point stores exactly one point, so front() is valid for the rows that use this.
    return go_on((r.*Act)(r.screen_of(s.points.front())));
}
Played play_path(HeadlessRunner& r, const ScenarioStep& s, const std::string&) {
    std::vector<Vec2> screen;
    // The points are all converted before the drag begins, so a camera that moves during the drag
    // does not bend the path.
    for (Vec2 p : s.points) screen.push_back(r.screen_of(p));
    return go_on(r.drag_along(screen, s.seconds));
}
Played play_key(HeadlessRunner& r, const ScenarioStep&, const std::string&) {
    return go_on(r.back_key());
}
Played play_call(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    GameObject* o = r.resolve(s.name);
    // Unlike the pointer lines, a call on an object that is not there is logged as a warning and
    // the scenario goes on.
    if (!o) {
        r.world().log().warning(r.place_of(s, file) + ": " + s.text + ": no active object");
        return Played::Next;
    }
    // check_call accepts a method that any class has when the line names an object; now that the
    // object is known, the call is tested against it before the message is sent.
    if (std::string problem = r.call_problem(*o, s); !problem.empty())
        return failed(r, s, file, problem);
    r.world().send_message(*o, s.method, s.arg);
    return Played::Next;
}
Played play_print(HeadlessRunner& r, const ScenarioStep& s, const std::string&) {
    r.world().trace("print", r.describe(s.name));
    return Played::Next;
}
Played play_print_playing(HeadlessRunner& r, const ScenarioStep&, const std::string&) {
    r.print_playing();
    return Played::Next;
}
Played play_open_scene(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    // As the loading screen would, between frames; the scene starts next frame.
    if (r.world().open_scene(s.name)) return Played::Next;
    // A false from open_scene has two meanings: with a fatal error set the run is over, otherwise
    // the name was wrong and the step fails.
    if (!r.world().fatal_error().empty()) return Played::Stop;
    return failed(r, s, file, "no scene of that name");
}
Played play_until_scene(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    // The first function is the condition waited for; the second builds its text when called, so
    // it names the scene open at that moment.
    return r.until(
        s, file, [&] { return r.world().scene_name() == s.name; },
        [&] { return "still in \"" + r.world().scene_name() + "\""; });
}
Played play_until_active(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    return r.until(
        s, file, [&] { return r.resolve(s.name) != nullptr; },
        [] { return std::string("no active object"); });
}
Played play_expect_scene(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    if (r.world().scene_name() == s.name) return Played::Next;
    return failed(r, s, file, "the open scene is \"" + r.world().scene_name() + "\"");
}
Played play_expect(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    // These words passed the same parser in read_expect, so no exception is expected here.
    const auto states = object_state::parse_expected(s.states);
    const std::string found = object_state::check(r.world(), r.resolve_path(s.name), states);
    if (!found.empty()) return failed(r, s, file, "found " + found);
    return Played::Next;
}
Played play_shot(HeadlessRunner& r, const ScenarioStep& s, const std::string& file) {
    return r.shot(s, file);
}

// Stands for "no upper limit" in max_args, for lines that take a list.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

// clang-format off
constexpr ScenarioLine kLines[] = {
    {"wait", 1, 1, "wait SECONDS", &read_seconds, nullptr, &play_wait},
    {"step", 1, 1, "step SECONDS", &read_seconds, nullptr, &play_step},
    {"frames", 1, 1, "frames COUNT", &read_frames, &check_frames, &play_frames},
    {"tap", 1, 1, "tap NAME", &read_name, nullptr, &play_on_object<&HeadlessRunner::tap_at>},
    {"press", 1, 1, "press NAME", &read_name, nullptr, &play_on_object<&HeadlessRunner::press_at>},
    {"move", 1, 1, "move NAME", &read_name, nullptr, &play_on_object<&HeadlessRunner::move_to>},
    {"release", 0, 0, "release", &read_nothing, nullptr, &play_release},
    {"drag", 2, 3, "drag NAME TARGET [SECONDS]", &read_drag, nullptr, &play_drag},
    {"tap-at", 2, 2, "tap-at X Y", &read_point, nullptr, &play_at_point<&HeadlessRunner::tap_at>},
    {"press-at", 2, 2, "press-at X Y", &read_point, nullptr, &play_at_point<&HeadlessRunner::press_at>},
    {"move-at", 2, 2, "move-at X Y", &read_point, nullptr, &play_at_point<&HeadlessRunner::move_to>},
    {"drag-path", 4, kAny, "drag-path X1 Y1 X2 Y2 [X3 Y3 ...] [SECONDS]", &read_path, nullptr, &play_path},
    {"key", 1, 1, "key back", &read_key, nullptr, &play_key},
    {"call", 2, 3, "call NAME METHOD [INT]", &read_call, &check_call, &play_call},
    {"print", 1, 1, "print NAME", &read_name, nullptr, &play_print},
    {"until-scene", 1, 2, "until-scene NAME [SECONDS]", &read_name_and_timeout, nullptr, &play_until_scene},
    {"expect-scene", 1, 1, "expect-scene NAME", &read_name, nullptr, &play_expect_scene},
    {"until-active", 1, 2, "until-active NAME [SECONDS]", &read_name_and_timeout, nullptr, &play_until_active},
    {"expect", 2, kAny, "expect NAME STATE... (alive, gone, shown, hidden, live, dead, at X Y [within D])", &read_expect, nullptr, &play_expect},
    {"shot", 1, 1, "shot FILE", &read_name, &check_shot, &play_shot},
    {"print-playing", 0, 0, "print-playing", &read_nothing, nullptr, &play_print_playing},
    {"open-scene", 1, 1, "open-scene NAME", &read_name, nullptr, &play_open_scene},
    {"include", 1, 1, "include FILE", nullptr, nullptr, nullptr},
};
// clang-format on

}  // namespace

// The table is a constant with static lifetime, so the span, and pointers to its rows such as a
// step's kind, stay valid for the whole program.
std::span<const ScenarioLine> scenario_lines() {
    return kLines;
}

const ScenarioLine* scenario_line(std::string_view word) {
    // The word must match exactly, upper and lower case included; "include" is found too, though
    // its three functions are null and must not be called.
    for (const ScenarioLine& l : kLines)
        if (l.word == word) return &l;
    return nullptr;
}

std::string scenario_lines_usage() {
    std::string text;
    for (const ScenarioLine& l : kLines) text += "  " + std::string(l.usage) + "\n";
    return text;
}

}  // namespace crumb
