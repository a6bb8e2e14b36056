// The desktop flags as players expect them from SDL games, and where saves go.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/desktop/desktop_loop.hpp"
#include "app/session/options.hpp"

namespace crumb {
namespace {

// Runs the real option parser on made-up command lines and checks its status, the options it
// filled in and what it printed. An empty status means the flags were accepted and the game may go
// on; 0 means help or version was printed, and 2 that the flags were refused. The SavesFolder
// tests instead point the environment at a temporary folder and compare the two functions that
// name the saves file.
struct Parsed {
    std::optional<int> status;
    Options options;
    std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
    // The program's name takes the first place, as in a real argv. It goes in before the pointers
    // are taken, since inserting can move the strings.
    args.insert(args.begin(), "crumb");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    p.status = parse_options(static_cast<int>(argv.size()), argv.data(), p.options);
    // Fetching the text also ends the capture; GoogleTest allows one capture per stream at a time,
    // so both must end before the next parse.
    p.err = ::testing::internal::GetCapturedStderr();
    p.out = ::testing::internal::GetCapturedStdout();
    return p;
}

TEST(DesktopFlags, WindowFlagsSetTheirOptions) {
    Parsed p = parse({"--fullscreen", "--mute", "--size", "640x480", "--screenshot", "a.png",
                      "--seconds", "2", "--stats"});
    ASSERT_FALSE(p.status) << p.err;
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_TRUE(p.options.mute);
    EXPECT_EQ(p.options.width, 640);
    EXPECT_EQ(p.options.height, 480);
    EXPECT_EQ(p.options.screenshot, "a.png");
    EXPECT_TRUE(p.options.stats);
    // No flags at all: the defaults, unaffected by the parse above because each call fills a fresh
    // Options.
    Parsed d = parse({});
    EXPECT_FALSE(d.options.fullscreen);
    EXPECT_EQ(d.options.width, 1200);
    EXPECT_EQ(d.options.height, 800);
}

TEST(DesktopFlags, AutoplayPlaysTheWholeGameOfTheContentInUse) {
    Parsed bundled = parse({"--autoplay"});
    ASSERT_FALSE(bundled.status) << bundled.err;
    EXPECT_EQ(bundled.options.script,
              std::string(CRUMB_DEFAULT_CONTENT) + "/scenarios/full_game.txt");
    EXPECT_TRUE(std::filesystem::exists(bundled.options.script));
    EXPECT_FALSE(bundled.options.headless);
    Parsed other = parse({"--content", "/tmp/other", "--autoplay", "--headless"});
    ASSERT_FALSE(other.status) << other.err;
    // The scenario is looked up under the folder given by --content, not under the bundled one.
    EXPECT_EQ(other.options.script, "/tmp/other/scenarios/full_game.txt");
    // Two scenarios at once would leave one unplayed.
    Parsed both = parse({"--autoplay", "--script", "a.txt"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--autoplay"), std::string::npos) << both.err;
}

TEST(DesktopFlags, BadFlagsSayWhatIsWrongAndPointToHelp) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // "640" lacks a height, while "10x10" is well formed and still refused, with the same hint.
    for (const Case& c :
         {Case{{"--fullscreen", "--windowed"}, "--windowed"},
          Case{{"--size", "640"}, "WIDTHxHEIGHT"}, Case{{"--size", "10x10"}, "WIDTHxHEIGHT"},
          Case{{"--frobnicate"}, "--frobnicate"}}) {
        Parsed p = parse(c.args);
        EXPECT_EQ(p.status, 2) << c.args[0];
        EXPECT_NE(p.err.find(c.named), std::string::npos) << p.err;
        EXPECT_NE(p.err.find("--help"), std::string::npos) << p.err;
        // One newline means the complaint and the pointer to --help share a single line.
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    }
}

TEST(DesktopFlags, HelpListsTheWindowFlagsAndVersionNamesTheGame) {
    Parsed help = parse({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--fullscreen", "--windowed", "--mute", "--screenshot", "--render",
                             "--size", "--prefs", "--version"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    Parsed version = parse({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(version.out.rfind("crumb ", 0), 0u) << version.out;
}

class SavesFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps only the variables that were set, so TearDown can tell them from those that were
        // not.
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name)) m_saved.emplace_back(name, v);
        // The process id keeps test processes running side by side out of each other's folder.
        m_dir =
            std::filesystem::temp_directory_path() / ("crumb-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        // Cleared before the saved values go back, so a variable that was not set before the test
        // does not stay behind.
        unsetenv("XDG_DATA_HOME");
        for (auto& [name, value] : m_saved) setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
    std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(SavesFolder, SdlsFolderIsTheOneTheHeadlessRunnerUses) {
    setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    EXPECT_EQ(desktop_prefs_path(), default_prefs_path());
    EXPECT_EQ(desktop_prefs_path(), (m_dir / "data/CrumbStudio/Crumb/prefs.json").string());
    // With this one gone the path has to come from HOME, through .local/share.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (m_dir / "home").c_str(), 1);
    EXPECT_EQ(desktop_prefs_path(), default_prefs_path());
    EXPECT_EQ(desktop_prefs_path(),
              (m_dir / "home/.local/share/CrumbStudio/Crumb/prefs.json").string());
}

}  // namespace
}  // namespace crumb
