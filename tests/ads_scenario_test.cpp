// The rewarded unlock played by the headless runner, as a player's runs would go:
// the scenario content/scenarios/rewarded_unlock.txt over one prefs file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run of the binary left behind. The status stays -1 unless the child exited by itself,
// so a crash can't pass for exit code 0.
struct Outcome {
    int status = -1;
    std::string out;
    // The state lines printed for NAME, in order.
    std::vector<std::string> prints(const std::string& name) const {
        // For a line ending in "] print: X absent" and the name X, the result holds "absent": p is
        // at the bracket, "] print: " is 9 characters long, and the last 1 skips the space after
        // the name.
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (auto p = line.find("] print: " + name + " "); p != std::string::npos)
                lines.push_back(line.substr(p + 9 + name.size() + 1));
        return lines;
    }
    bool has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// Runs the scenario in a child process and waits for it to end. The args go to the shell as they
// are, so they may hold several options, and 2>&1 puts warnings and errors into the same text as
// the normal output.
Outcome crumb(const std::string& args) {
    const std::string scenario =
        std::string(CRUMB_DEFAULT_CONTENT) + "/scenarios/rewarded_unlock.txt";
    const std::string cmd = std::string(CRUMB_BINARY) + " --headless --script '" + scenario +
                            "' --trace ads " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    // Reads to the end before pclose waits, since a child with a full pipe would block and not
    // exit.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Gives each test a folder of its own: the process id keeps parallel runs apart and the test name
// keeps tests of one process apart.
struct RewardedScenario : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("crumb-ads-scenario-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RewardedScenario() {
        // A folder left by an earlier process with the same id would bring its saved unlock along.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RewardedScenario() override { fs::remove_all(dir); }
    std::string prefs(const std::string& name = "prefs.json") {
        return "--prefs '" + (dir / name).string() + "'";
    }
};

}  // namespace

TEST_F(RewardedScenario, AFinishedVideoUnlocksTheHeartForTheNextRunToo) {
    Outcome first = crumb(prefs());
    ASSERT_EQ(first.status, 0) << first.out;
    auto lock = first.prints("@RewardedButtonSprite");
    // The scenario prints this object twice, so lock[0] is its state before the video and lock[1]
    // the state after it.
    ASSERT_EQ(lock.size(), 2u) << first.out;
    EXPECT_NE(lock[0], "absent") << "locked at the start of the first run";
    EXPECT_EQ(lock[1], "absent") << first.out;
    EXPECT_EQ(first.prints("bonus heart badge").back(), "absent");
    EXPECT_TRUE(first.has("ads: vidnet video finished rewardedVideo"));

    // A new process over the same prefs file, so the unlock can only have come from what the first
    // run saved.
    Outcome second = crumb(prefs());
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(second.prints("@RewardedButtonSprite"),
              (std::vector<std::string>{"absent", "absent"}))
        << second.out;
    EXPECT_EQ(second.prints("bonus heart badge").front(), "absent");
    EXPECT_FALSE(second.has("vidnet video shown")) << "an unlocked heart plays no video";
}

TEST_F(RewardedScenario, WithoutAFinishedVideoTheHeartStaysLocked) {
    struct Case {
        std::string args, line;
    };
    const Case cases[] = {
        {"--ads-result skipped", "warning: ------------------------Video was skipped"},
        {"--ads-result failed", "error: ---------------------------------Video failed to show"},
        {"--ads-offline", "ads: vidnet video failed no internet connection"},
        {"--ads-fill admob=1,fb=1,vidnet=0", "ads: vidnet video failed No fill"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case starts from its own new file, so nothing saved by one case can unlock the
        // next.
        const std::string file = "prefs" + std::to_string(n++) + ".json";
        Outcome r = crumb(prefs(file) + " " + c.args);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(r.has(c.line)) << c.args << "\n" << r.out;
        auto lock = r.prints("@RewardedButtonSprite");
        ASSERT_EQ(lock.size(), 2u) << r.out;
        EXPECT_NE(lock[1], "absent") << c.args;
        EXPECT_NE(r.prints("bonus heart badge").back(), "absent") << c.args;
        std::ifstream saved(dir / file);
        std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        // The unlock must not be saved either. A file that was not written reads as empty text and
        // passes too.
        EXPECT_EQ(text.find("bonus heart"), std::string::npos) << c.args << ": " << text;
    }
}

TEST_F(RewardedScenario, BadAdOptionsStopTheRunWithOneLine) {
    for (const char* args :
         {"--ads-fill vidnet=2", "--ads-fill unity=1", "--ads-result later", "--ads-latency -1"}) {
        Outcome r = crumb(prefs() + " " + args);
        EXPECT_EQ(r.status, 2) << args;
        // One newline in the joined streams means the message is the whole output, with no scene
        // started before it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << "\n" << r.out;
    }
}
