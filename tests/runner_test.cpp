// The headless runner as tools use it: the crumb binary, its options, scenarios,
// output lines and exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one run of the binary left behind. The status stays -1 unless the process exited by itself,
// so a crash cannot be mistaken for exit code 0, 1 or 2.
struct RunResult {
    int status = -1;
    std::string out;
    // Counts every occurrence in the output, not lines, which is why count("\n") gives the number
    // of lines printed.
    int count(const std::string& needle) const {
        int n = 0;
        for (auto p = out.find(needle); p != std::string::npos; p = out.find(needle, p + 1)) ++n;
        return n;
    }
    // The time stamp of the first line containing the text, or -1.
    double time_of(const std::string& needle) const {
        auto p = out.find(needle);
        if (p == std::string::npos) return -1;
        // Steps back from the match to the nearest opening bracket; stod then reads the number and
        // stops at the closing one. "[4.000] info: x" gives 4.0.
        auto start = out.rfind('[', p);
        return std::stod(out.substr(start + 1));
    }
};

// Single quotes keep the shell from splitting or expanding a path. The text must not contain a
// single quote itself.
std::string quote(const std::string& s) {
    return "'" + s + "'";
}

// Runs the binary through the shell and collects its output and exit code. The args are pasted
// into the command as they are, so callers quote paths themselves. Input comes from a file, even
// when empty, so a run with "--script -" reads the given text and no run waits on a terminal.
RunResult crumb(const std::string& args, const std::string& stdin_text = "") {
    // The process id keeps test processes running side by side from overwriting each other's input
    // file.
    fs::path dir = fs::temp_directory_path() / ("crumb-runner-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string input = (dir / "stdin.txt").string();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the shell opens the file.
    std::ofstream(input) << stdin_text;
    std::string cmd =
        std::string(CRUMB_BINARY) + " --headless " + args + " < " + quote(input) + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Called only after the output has been read to its end, so the child cannot block on a full
    // pipe while we wait for it.
    int raw = pclose(p);
    // pclose returns a wait status, not an exit code. A process ended by a signal has no exit code
    // and is reported as -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Gives each test an empty folder and a prefs path inside it. The prefs file does not exist until
// a run or the test writes it, and several runs within one test share it.
struct RunnerTest : ::testing::Test {
    fs::path dir;
    std::string prefs;
    RunnerTest() {
        // Process id and test name together keep tests that run at the same time apart. Anything
        // left under that name is removed first, so a test never starts with old prefs.
        dir = fs::temp_directory_path() /
              ("crumb-runner-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "prefs.json").string();
    }
    ~RunnerTest() override { fs::remove_all(dir); }
    // Ends with a space so that further options can be appended directly.
    std::string common() { return "--prefs " + quote(prefs) + " "; }
    // A content folder with one scene file of the given text.
    std::string content_with(const std::string& scene, const std::string& text) {
        // Returns the path unquoted. A second call in the same test adds its scene to the same
        // folder, or overwrites the scene of that name.
        fs::path root = dir / "content";
        fs::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / (scene + ".json")) << text;
        return root.string();
    }
};

TEST_F(RunnerTest, LoadingScreenLinesComeOnceAtFourAndFiveSeconds) {
    // Six seconds, one more than the later line needs, leaves room for an unwanted repeat to show
    // up in the counts.
    RunResult r = crumb(common() + "--scene LoadingScene --scene-number 3 --seconds 6");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.count("info: .....................Google Interstitial Showed....................."),
              1);
    EXPECT_EQ(r.count("info: .....................Loading The Desired Scene....................."),
              1);
    EXPECT_NEAR(r.time_of("Google Interstitial Showed"), 4.0, 0.05);
    EXPECT_NEAR(r.time_of("Loading The Desired Scene"), 5.0, 0.05);
}

TEST_F(RunnerTest, MenuToTheFirstCookingScene) {
    RunResult r =
        crumb(common() + "--script " CRUMB_DEFAULT_CONTENT "/scenarios/menu_to_scene3.txt");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.count("info: selected3"), 1) << r.out;
    double selection = r.time_of("scene: SelectionScene");
    double chosen = r.time_of("print: fruit 3");
    // The search starts at the choice, so a loading screen opened earlier does not count. If the
    // choice itself is missing, the start is npos, nothing is found and the value is -1.
    double loading =
        r.out.find("scene: LoadingScene", r.out.find("info: selected3")) == std::string::npos ? -1
                                                                                              : 0;
    EXPECT_GE(loading, 0);
    double scene3 = r.time_of("scene: Scene3");
    // time_of gives -1 for a scene that never opened, so a positive time also proves that the
    // selection screen was reached.
    EXPECT_GT(selection, 0);
    // The choice leaves 3 s after the tap, the loading screen 5 s after that.
    EXPECT_NEAR(r.time_of("info: selected3") - chosen, 3.0, 0.1);
    EXPECT_NEAR(scene3 - r.time_of("info: selected3"), 5.0, 0.1);
}

TEST_F(RunnerTest, AdsClickMakesEveryShownAdReportOneClick) {
    // The menu's banner, then an FB banner, an FB and an Admob interstitial asked
    // for through the ad object, as content buttons would.
    const std::string script =
        "wait 1.5\ncall ads Show_Mediation_Banner 0\nwait 1.5\n"
        "call ads Show_Mediation_Interstatial\nwait 3\ncall ads Show_Interstatial\nwait 3\n";
    // "--script -" takes the scenario from standard input, which crumb() fills with the script
    // text.
    RunResult r = crumb(common() + "--ads-click --trace ads --script -", script);
    EXPECT_EQ(r.status, 0) << r.out;
    // Each needle ends in a newline, so it must match right up to the end of its line and not just
    // the start of a longer one.
    for (const char* line :
         {"ads: admob banner clicked TopLeft\n", "ads: fb banner clicked top\n",
          "info: Banner clicked.\n", "ads: fb interstitial clicked\n",
          "info: Interstitial ad clicked.\n", "ads: admob interstitial clicked\n",
          "info: HandleAdLeavingApplication event received\n"})
        EXPECT_EQ(r.count(line), 1) << line << r.out;
    EXPECT_EQ(r.count(" clicked"), 6) << r.out;  // four networks' lines, two of the game
    // Without the option nobody clicks.
    RunResult plain = crumb(common() + "--trace ads --script -", script);
    EXPECT_EQ(plain.status, 0) << plain.out;
    EXPECT_EQ(plain.count("clicked"), 0) << plain.out;
}

TEST_F(RunnerTest, PrintLineShowsTheObjectsState) {
    RunResult r = crumb(common() + "--scene LoadingScene --script -",
                        "wait 1\nprint \"loading bar\"\nprint nothing-here\n");
    // Printing an object that does not exist is no failure: the run reports it as absent and still
    // exits with 0.
    EXPECT_EQ(r.status, 0) << r.out;
    // The two raw strings join into one pattern. The fill is checked loosely, as 0.200 to 0.299,
    // which fits one second out of the five that the loading screen takes.
    std::regex line(
        R"(\[1\.000\] print: loading bar active=1 pos=[-0-9.,]+ local=[-0-9.,]+ )"
        R"(rot=0\.000,0\.000,0\.000 scale=[0-9.,]+ alpha=1\.000 tag=\S+ fill=0\.2\d\d)");
    EXPECT_TRUE(std::regex_search(r.out, line)) << r.out;
    EXPECT_EQ(r.count("print: nothing-here absent"), 1);
}

// Exit code 1 means the scenario was accepted and started but a step failed. Options and scenarios
// that are refused outright give 2, as the next test checks.
TEST_F(RunnerTest, FailingStepsExitWithOne) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {"until-scene Scene4 0.5\n", "still in \"LoadingScene\""},
        {"expect-scene Scene4\n", "the open scene is \"LoadingScene\""},
        {"tap nobody\n", "no active object"},
        {"drag \"loading bar\" nobody\n", "no active object \"nobody\""},
        {"open-scene Nowhere\n", "no scene of that name"},
    };
    for (const Case& c : cases) {
        RunResult r = crumb(common() + "--scene LoadingScene --script -", c.script);
        EXPECT_EQ(r.status, 1) << c.script << r.out;
        EXPECT_EQ(r.count("error: <stdin>:1: "), 1) << r.out;
        EXPECT_EQ(r.count(c.reason), 1) << r.out;
    }
}

TEST_F(RunnerTest, BadOptionsAndScenariosExitWithTwo) {
    struct Case {
        std::string args;
        std::string stdin_text;
        const char* reason;
    };
    const Case cases[] = {
        {"--fps 0", "", "--fps"},
        {"--trace sounds", "", "unknown trace category \"sounds\""},
        {"--no-such-flag", "", "--help"},
        {"--script -", "wait soon\n", "<stdin>:1: \"soon\" is not a number of seconds"},
        {"--script -", "\n# fine\nhop 3\n", "<stdin>:3: unknown step \"hop\""},
        {"--script -", "tap \"cone (1)\n", "<stdin>:1: unterminated quoted name"},
        {"--scene NoSuchScene", "", "no scene named \"NoSuchScene\""},
    };
    for (const Case& c : cases) {
        RunResult r = crumb(common() + c.args, c.stdin_text);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_EQ(r.count(c.reason), 1) << c.args << "\n" << r.out;
    }
}

TEST_F(RunnerTest, MalformedSceneFileIsRefusedInOneLine) {
    std::string root = content_with("Broken", "{\"objects\": [ {\"name\": \"a\",, } ]}");
    RunResult r = crumb(common() + "--content " + quote(root) + " --scene Broken --seconds 1");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(r.count("error: content/scenes/Broken.json: line 1, column"), 1) << r.out;
    // One newline in the whole output, standard error included, means that the message is all the
    // run printed.
    EXPECT_EQ(r.count("\n"), 1) << r.out;
}

TEST_F(RunnerTest, DamagedPrefsFileIsReportedAndKeptAside) {
    // The text breaks off after stray commas, so it cannot be parsed. The run must carry on
    // regardless and exit with 0.
    std::ofstream(prefs) << "{\"fruit_blueberry\": 1,,,";
    RunResult r = crumb(common() + "--scene LoadingScene --seconds 0.5");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.count("error: prefs file"), 1) << r.out;
    // The folder started out empty, so the file set aside gets the number 1.
    EXPECT_TRUE(fs::exists(prefs + ".damaged-1"));
}

TEST_F(RunnerTest, QuitFromTheExitPopUpEndsTheRunCleanly) {
    RunResult r = crumb(common() + "--script -",
                        "wait 1\nkey back\nprint ExitPopBg\ncall ExitPopUp YesButton\nwait 30\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.count("info: Exit Button Pressed"), 1) << r.out;
    EXPECT_EQ(r.count("print: ExitPopBg active=1"), 1) << r.out;
    // The wait before the back key ends at 1 s, so the quit must come within a tenth of a second
    // of it.
    EXPECT_LT(r.time_of("info: Exit Button Pressed"), 1.1);
    // The run stops at the quit, not 30 s later.
    EXPECT_EQ(r.out.find("[3"), std::string::npos) << r.out;
}

// The whole output is compared, time stamps and trace lines included. Both runs use the same prefs
// file, so the script must not save anything that would change what the second run prints.
TEST_F(RunnerTest, SameSeedRepeatsTheRun) {
    const char* script = "wait 3\nkey back\nwait 1\n";
    RunResult a = crumb(common() + "--seed 7 --trace all --script -", script);
    RunResult b = crumb(common() + "--seed 7 --trace all --script -", script);
    EXPECT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
}

}  // namespace

// `include FILE` plays another file's lines in place, FILE relative to the folder of
// the file that names it, nesting as deep as the files go.
TEST_F(RunnerTest, IncludePlaysAnotherFilesLinesInPlace) {
    fs::create_directories(dir / "parts" / "deeper");
    std::ofstream(dir / "parts" / "deeper" / "inner.txt") << "print \"loading bar\"\nwait 1\n";
    // The path is given from the parts folder, where this file lies, not from the folder of
    // main.txt.
    std::ofstream(dir / "parts" / "middle.txt") << "wait 1\ninclude deeper/inner.txt\n";
    std::ofstream(dir / "main.txt")
        << "# starts\ninclude parts/middle.txt\nprint \"loading bar\"\n";
    RunResult r =
        crumb(common() + "--scene LoadingScene --script " + quote((dir / "main.txt").string()));
    EXPECT_EQ(r.status, 0) << r.out;
    // Spliced together, the lines are wait 1, print, wait 1, print: two prints, at 1 s and 2 s,
    // and time_of picks the first.
    EXPECT_EQ(r.count("print: loading bar "), 2) << r.out;
    EXPECT_NEAR(r.time_of("print: loading bar "), 1.0, 0.02) << r.out;

    // A failing step names the included file and its own line.
    std::ofstream(dir / "parts" / "deeper" / "inner.txt") << "wait 0.5\nexpect-scene Scene4\n";
    r = crumb(common() + "--scene LoadingScene --script " + quote((dir / "main.txt").string()));
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.count("deeper/inner.txt:2: expect-scene Scene4: the open scene is"), 1) << r.out;
}

// Before the first frame: exit 2 and one line naming the file and line of the bad
// include, whether the file is missing or its includes come round to themselves.
TEST_F(RunnerTest, BadIncludesAreRefusedBeforeTheFirstFrame) {
    std::ofstream(dir / "a.txt") << "wait 1\ninclude b.txt\n";
    std::ofstream(dir / "b.txt") << "\ninclude sub/../a.txt\n";
    std::ofstream(dir / "self.txt") << "include self.txt\n";
    // The bad include comes after a valid wait, which must not be played: the whole scenario is
    // read before anything runs.
    std::ofstream(dir / "lost.txt") << "wait 1\n\ninclude nowhere.txt\n";
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"a.txt", "b.txt:2: include loop: \"sub/../a.txt\" is already being read"},
        {"self.txt", "self.txt:1: include loop: \"self.txt\" is already being read"},
        {"lost.txt", "lost.txt:3: cannot read included file"},
    };
    for (const Case& c : cases) {
        RunResult r =
            crumb(common() + "--scene LoadingScene --script " + quote((dir / c.file).string()));
        EXPECT_EQ(r.status, 2) << c.file << "\n" << r.out;
        EXPECT_EQ(r.count(c.reason), 1) << c.file << "\n" << r.out;
        // One line of output and no "scene: " line together show that the run stopped before
        // opening any scene.
        EXPECT_EQ(r.count("\n"), 1) << c.file << "\n" << r.out;
        EXPECT_EQ(r.count("scene: "), 0) << c.file << "\n" << r.out;
    }
}

// A looping sound or stream left playing is named: by print-playing at any moment,
// and as a warning when the scenario ends, unless the content means it to play on.
TEST_F(RunnerTest, LoopsLeftPlayingAreNamedUnlessMeantToPlayOn) {
    // Three emitters that differ in one respect each: "stream" loops, "burst" ends by itself, and
    // "glow" loops but is marked ambient. Only the looping ones are listed, and only "stream"
    // deserves a warning.
    std::string root = content_with("Loops", R"({"objects": [
        {"name": "stream", "components": {"particles": {"loop": true, "play_on_awake": true}}},
        {"name": "burst", "components": {"particles": {"burst": 5, "play_on_awake": true}}},
        {"name": "glow", "components": {"particles": {"loop": true, "play_on_awake": true,
                                                      "ambient": true}}}
    ]})");
    RunResult r = crumb(common() + "--content " + quote(root) + " --scene Loops --script -",
                        "frames 2\nprint-playing\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.count("playing: particle \"stream\"\n"), 1) << r.out;
    EXPECT_EQ(r.count("playing: particle \"glow\" ambient\n"), 1) << r.out;
    EXPECT_EQ(r.count("\"burst\""), 0) << r.out;
    EXPECT_EQ(r.count("warning: end of the scenario with the particle \"stream\" still playing in "
                      "\"Loops\""),
              1)
        << r.out;
    // Counting every warning, not just the one for "stream", shows that the ambient "glow" caused
    // none.
    EXPECT_EQ(r.count("warning:"), 1) << r.out;

    // With only a burst in the scene nothing counts as left playing, and print-playing says so
    // explicitly instead of printing no line at all.
    root = content_with("Quiet", R"({"objects": [
        {"name": "burst", "components": {"particles": {"burst": 5, "play_on_awake": true}}}
    ]})");
    r = crumb(common() + "--content " + quote(root) + " --scene Quiet --script -",
              "frames 2\nprint-playing\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.count("playing: nothing\n"), 1) << r.out;
    EXPECT_EQ(r.count("warning:"), 0) << r.out;
}
