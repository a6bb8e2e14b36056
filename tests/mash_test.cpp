// The child-mash mode through the binary: its summary line and exit status, the
// same run for the same seed, a quit that opens the game again, and the traced
// gestures replaying as a scenario.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the game binary headless in child-mash mode and judges it by what it prints and how it
// exits. The fixture's crumb() writes a script to a file, gives it to the binary as standard input
// and returns a MashRun with the exit status and both output streams in one string. The tests then
// search that string for log lines or compare the strings of two runs. The last test goes one step
// further and turns one run's output into the next run's script.
struct MashRun {
    // Stays -1 for a process that did not exit by itself, such as one ended by a signal, so it
    // can't pass for an exit status.
    int status = -1;
    std::string out;
    bool has(const std::string& text) const { return out.find(text) != std::string::npos; }
    std::string summary() const {
        // The leading newline matches only at the start of a line, which passes over the stamped
        // "] mash: " traces, and rfind takes the last such line. For "x\nmash: 2 s\n", at is 1 and
        // the next newline is at 11, so 11 - 1 - 1 = 9 characters are returned.
        auto at = out.rfind("\nmash: ");
        return at == std::string::npos ? "" : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    }
    // The game's own lines, without the mash's traces and summary.
    std::string game_lines() const {
        std::istringstream in(out);
        std::string line, kept;
        // Traces carry "] mash: " after their time stamp, while the summary begins with "mash: ".
        // The rfind from position 0 tests the start of the line only.
        while (std::getline(in, line))
            if (line.find("] mash: ") == std::string::npos && line.rfind("mash: ", 0) != 0)
                kept += line + "\n";
        return kept;
    }
};

struct MashTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("crumb-mash-test-" + std::to_string(::getpid()));
    MashTest() { fs::create_directories(dir); }
    ~MashTest() override { fs::remove_all(dir); }

    MashRun crumb(const std::string& args, const std::string& script = "") {
        const fs::path input = dir / "stdin.txt";
        // Opening truncates the file, so a second run in the same test never sees the first one's
        // script. The stream closes with the statement, before the shell opens the file for
        // reading.
        std::ofstream(input) << script;
        const std::string cmd =
            std::string(CRUMB_BINARY) + " --headless " + args + " < '" + input.string() + "' 2>&1";
        MashRun r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        // pclose gives a wait status, not the exit code, so the code has to be taken out of it
        // with the macros.
        const int raw = pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
};

TEST_F(MashTest, EndsWithTheSummaryLineAndTheSameSeedRepeatsTheRun) {
    const MashRun a = crumb("--scene SelectionScene --mash 20 --seed 3");
    const MashRun b = crumb("--scene SelectionScene --mash 20 --seed 3");
    const MashRun c = crumb("--scene SelectionScene --mash 20 --seed 4");
    EXPECT_EQ(a.status, 0) << a.out;
    // regex_match must cover the whole line: at least one event, the starting scene first, any
    // further scenes after it, and no errors.
    const std::regex summary(
        R"(mash: 20 s, [1-9][0-9]* events, scenes visited SelectionScene( > \S+)*, 0 errors)");
    EXPECT_TRUE(std::regex_match(a.summary(), summary)) << a.out;
    // The whole output is compared, time stamps included, so anything in a run that follows the
    // real clock would show up here.
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

TEST_F(MashTest, AnErrorLineMakesTheExitStatusOne) {
    const MashRun r = crumb("--scene SelectionScene --mash 2 --script -", "wait 0.5\ntap nobody\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.has("error: <stdin>:2: tap nobody: no active object")) << r.out;
    // The summary still comes after the script's error, and it counts that error.
    EXPECT_TRUE(r.summary().ends_with(", 1 errors")) << r.out;
}

TEST_F(MashTest, AQuitOpensTheGameAgainAndTheMashGoesOn) {
    const MashRun r = crumb("--mash 3 --seed 2 --script -",
                            "wait 1\nkey back\ncall ExitPopUp YesButton\nframes 1\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.has("] mash: the game quit; opening it again on MainScene11")) << r.out;
    EXPECT_TRUE(r.summary().starts_with("mash: 3 s, ")) << r.out;
    EXPECT_TRUE(r.summary().find("scenes visited MainScene11") != std::string::npos) << r.out;
    // The clock goes on across the quit: the mash's three seconds come after the first run.
    EXPECT_TRUE(r.has("[1.0")) << r.out;
    // One second of script and three of mash end near 4 s, so a stamp from 5 s on would mean the
    // mash ran too long.
    EXPECT_FALSE(r.has("[5.")) << r.out;
}

TEST_F(MashTest, MashFromStartsWhenTheScriptOpensTheScene) {
    const MashRun r =
        crumb("--mash 4 --seed 1 --mash-from SelectionScene --script " CRUMB_DEFAULT_CONTENT
              "/scenarios/menu_to_scene3.txt");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.summary().find("scenes visited SelectionScene") != std::string::npos) << r.out;
    EXPECT_FALSE(r.has("print: fruit 3")) << "the rest of the script is left out\n" << r.out;
    // Scene9 never opens here. The mash warns and then starts anyway, in the scene where the
    // script left the game.
    const MashRun never =
        crumb("--scene SelectionScene --mash 1 --mash-from Scene9 --script -", "wait 0.5\n");
    EXPECT_TRUE(never.has("warning: mash: the script ended before \"Scene9\" opened")) << never.out;
    EXPECT_TRUE(never.summary().find("scenes visited SelectionScene") != std::string::npos)
        << never.out;
    const MashRun at_line = crumb("--scene SelectionScene --mash 1 --mash-from-line 3 --script -",
                                  "wait 0.5\nprint \"fruit 3\"\nprint \"fruit 4\"\n");
    EXPECT_EQ(at_line.status, 0) << at_line.out;
    EXPECT_TRUE(at_line.has("[0.500] print: fruit 3")) << at_line.out;
    EXPECT_FALSE(at_line.has("print: fruit 4")) << at_line.out;
}

// Seeds 4, 5 and 8 dragged the piece onto the bars and let go there, before a plain
// drag learned to keep what it drops on the picture.
TEST_F(MashTest, APieceDraggedPastThePictureIsNeverLost) {
    for (int seed = 1; seed <= 8; ++seed) {
        const MashRun r =
            crumb("--content " CRUMB_TEST_DATA "/mash_lost --scene Lost --mash 120 --seed " +
                  std::to_string(seed));
        EXPECT_EQ(r.status, 0) << r.out;
        // The exit status alone would not show a lost piece if it were only warned of, so the text
        // is searched too.
        EXPECT_FALSE(r.has("was dragged off the picture")) << "seed " << seed << "\n" << r.out;
        EXPECT_FALSE(r.has("nothing to touch")) << "seed " << seed << "\n" << r.out;
    }
}

// How the pots button of Scene5_2 was found: parked at rest with a sliver on the picture.
TEST_F(MashTest, SaysWhatRestsAllButOffThePicture) {
    const MashRun r = crumb("--content " CRUMB_TEST_DATA "/mash_sliver --scene Sliver --mash 20");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.has("warning: mash: \"next\" rests all but off the picture at 7.95, 0.00, 0.050"))
        << r.out;
}

TEST_F(MashTest, TracedGesturesReplayAsAScenario) {
    const MashRun mash = crumb("--scene SelectionScene --mash 15 --seed 5 --trace mash");
    ASSERT_EQ(mash.status, 0) << mash.out;
    std::istringstream in(mash.out);
    std::string line, scenario;
    const std::string mark = "] mash: ";
    // What follows the mark is a scenario line as it stands. The closing summary has no "] "
    // before "mash: " and so stays out of the script.
    while (std::getline(in, line))
        if (auto at = line.find(mark); at != std::string::npos)
            scenario += line.substr(at + mark.size()) + "\n";
    ASSERT_FALSE(scenario.empty());
    const MashRun replay = crumb("--scene SelectionScene --script -", scenario);
    EXPECT_EQ(replay.status, 0) << replay.out;
    // Only the first run has gesture traces, so both sides are compared without them. Equal lines
    // mean the game met the same gestures at the same times.
    EXPECT_EQ(replay.game_lines(), mash.game_lines());
}

}  // namespace
