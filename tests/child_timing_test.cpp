// The scenes played with a real child's timing, which the shipped scenarios do not
// play: taps the moment a button wakes, a piece pulled out and pushed back, a bowl
// grabbed while it slides in, another colour after the cone has gone, the oven's
// second bake and its skip button pressed mid-bake, things dragged into the treats
// table's other corners. Each file in
// tests/data/child_timing says what the child does and, through `expect` lines,
// what the child must see; it must play to its end with no error and no warning
// but the loops still playing where it stops mid-scene.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Played {
    int status = -1;
    std::string out;
};

Played play(const std::string& file, int fps, const fs::path& prefs) {
    const std::string cmd = std::string(CRUMB_BINARY) + " --headless --fps " + std::to_string(fps) +
                            " --script '" + CRUMB_TEST_DATA + "/child_timing/" + file +
                            "' --prefs '" + prefs.string() + "' 2>&1";
    Played r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Warnings and errors, but not the loops a run that stops mid-scene leaves playing.
std::string problems(const std::string& out) {
    std::string found;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const bool warning = line.find("] warning: ") != std::string::npos;
        if (warning && line.find("] warning: end of the scenario with the ") != std::string::npos)
            continue;
        if (warning || line.find("] error: ") != std::string::npos) found += line + "\n";
    }
    return found;
}

int count_lines(const std::string& out, const std::string& tail) {
    int n = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        n += line.size() >= tail.size() && line.ends_with(tail) ? 1 : 0;
    return n;
}

struct Timing {
    const char* file;
    int fps;
    const char* once;  // a line that must be written exactly once, or null
};

const Timing kTimings[] = {
    {"shape_tapped_at_once.txt", 60, nullptr},
    {"juice_piece_in_out_in.txt", 60, nullptr},
    {"juice_fills_by_time.txt", 30, nullptr},
    {"juice_fills_by_time.txt", 60, nullptr},
    {"juice_fills_by_time.txt", 120, nullptr},
    {"juice_bowl_grabbed_sliding.txt", 60, "info: in 1"},
    {"cone_called_back.txt", 60, nullptr},
    {"ok_tapped_twice.txt", 60, nullptr},
    {"scissors_tapped_leaving.txt", 60, nullptr},
    {"juice_hand_piece_first.txt", 60, nullptr},
    {"oven_second_bake_switch.txt", 60, nullptr},
    {"oven_skipped_while_baking.txt", 60, nullptr},
    {"treats_crossing_corners.txt", 60, nullptr},
};

class ChildTiming : public ::testing::TestWithParam<Timing> {};

TEST_P(ChildTiming, TheSceneGivesAWholePassAndShowsWhatItShould) {
    const Timing& t = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("crumb-child-" + std::to_string(::getpid()) +
                                                      "-" + t.file + std::to_string(t.fps));
    fs::create_directories(dir);
    const Played r = play(t.file, t.fps, dir / "prefs.json");
    fs::remove_all(dir);
    EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    EXPECT_EQ(problems(r.out), "");
    if (t.once) {
        EXPECT_EQ(count_lines(r.out, t.once), 1) << t.once;
    }
}

std::string name_of(const ::testing::TestParamInfo<Timing>& info) {
    std::string name = std::string(info.param.file) + "_" + std::to_string(info.param.fps);
    name.erase(name.find(".txt"), 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, ChildTiming, ::testing::ValuesIn(kTimings), name_of);

}  // namespace
