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

#include "engine/store/file_store.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    // The state lines printed for NAME, in order.
    std::vector<std::string> prints(const std::string& name) const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        // The 9 is the length of "] print: ", and the extra 1 is the space after the name. For the
        // name "bonus heart badge", the line "[3.0] print: bonus heart badge absent" yields
        // "absent".
        for (std::string line; std::getline(in, line);)
            if (auto p = line.find("] print: " + name + " "); p != std::string::npos)
                lines.push_back(line.substr(p + 9 + name.size() + 1));
        return lines;
    }
    bool has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

Outcome play(const std::string& args,
             const std::string& scenario = std::string(CRUMB_DEFAULT_CONTENT) +
                                           "/scenarios/rewarded_unlock.txt") {
    // args goes to the shell unquoted so that it can hold several options; paths inside it need
    // their own quotes, as prefs gives them. Error output is folded into the normal output, so the
    // tests find both in out.
    const std::string cmd = std::string(CRUMB_BINARY) + " --headless --script '" + scenario +
                            "' --trace ads " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    // Read to the end before pclose: a child with more output than the pipe holds would otherwise
    // wait for a reader.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Gives each test its own directory, named by process id and test name, so that tests run in
// parallel do not meet in one prefs file. It is emptied before the test and deleted after it.
struct RewardedScenario : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("crumb-ads-scenario-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RewardedScenario() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RewardedScenario() override { fs::remove_all(dir); }
    // Two runs given the same name share one save, like two runs by one player; a new name starts
    // fresh.
    std::string prefs(const std::string& name = "prefs.json") {
        return "--prefs '" + (dir / name).string() + "'";
    }
};

}  // namespace

TEST_F(RewardedScenario, AFinishedVideoUnlocksTheHeartForTheNextRunToo) {
    Outcome first = play(prefs());
    ASSERT_EQ(first.status, 0) << first.out;
    auto lock = first.prints("@RewardedButtonSprite");
    // The scenario prints the lock twice, so lock[0] is the state before the video and lock[1] the
    // state after it. The word absent means that the script is no longer in the scene.
    ASSERT_EQ(lock.size(), 2u) << first.out;
    EXPECT_NE(lock[0], "absent") << "locked at the start of the first run";
    EXPECT_EQ(lock[1], "absent") << first.out;
    EXPECT_EQ(first.prints("bonus heart badge").back(), "absent");
    EXPECT_TRUE(first.has("ads: vidnet video finished rewardedVideo"));

    Outcome second = play(prefs());
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(second.prints("@RewardedButtonSprite"),
              (std::vector<std::string>{"absent", "absent"}))
        << second.out;
    EXPECT_EQ(second.prints("bonus heart badge").front(), "absent");
    EXPECT_FALSE(second.has("vidnet video shown")) << "an unlocked heart plays no video";
}

// The last case leaves AdMob and fb with fill and Vidnet without: the heart asks Vidnet, so ads
// ready elsewhere do not help it.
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
        const std::string file = "prefs" + std::to_string(n++) + ".json";
        Outcome r = play(prefs(file) + " " + c.args);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(r.has(c.line)) << c.args << "\n" << r.out;
        auto lock = r.prints("@RewardedButtonSprite");
        ASSERT_EQ(lock.size(), 2u) << r.out;
        EXPECT_NE(lock[1], "absent") << c.args;
        EXPECT_NE(r.prints("bonus heart badge").back(), "absent") << c.args;
        std::ifstream saved(dir / file);
        std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        // Searched as raw text, so a stored 0 would fail too. A file that was never written reads
        // as empty and passes.
        EXPECT_EQ(text.find("bonus heart"), std::string::npos) << c.args << ": " << text;
    }
}

TEST_F(RewardedScenario, BadAdOptionsStopTheRunWithOneLine) {
    for (const char* args :
         {"--ads-fill vidnet=2", "--ads-fill unity=1", "--ads-result later", "--ads-latency -1"}) {
        Outcome r = play(prefs() + " " + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << "\n" << r.out;
    }
}

// The blueberry card of the selection screen offers its video; whatever happens to
// the game while the video plays, a video watched to the end unlocks it.
TEST_F(RewardedScenario, AFinishedVideoUnlocksWhateverHappenedUnderIt) {
    struct Case {
        const char* what;
        const char* during;  // scenario lines while the video plays
        const char* scene;   // open when the video has ended
    };
    const Case cases[] = {
        // The back key belongs to the video: the selection screen stays under it.
        {"the back key pressed twice", "key back\nwait 1\nkey back\n", "SelectionScene"},
        {"the scene closed", "open-scene MainScene11\n", "MainScene11"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path script = dir / ("during" + std::to_string(n) + ".txt");
        const std::string file = "prefs-during" + std::to_string(n++) + ".json";
        // The video starts at the tap on fruit 10. The lines in during run one second later, and
        // the six seconds after them let the video finish before the scene is checked.
        std::ofstream(script) << "until-active \"play button\" 15\ntap \"play button\"\n"
                                 "until-scene SelectionScene 8\nwait 2\ntap \"fruit 10\"\nwait 1\n"
                              << c.during << "wait 6\nexpect-scene " << c.scene << "\n";
        Outcome r = play(prefs(file), script.string());
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(r.has("ads: vidnet video finished rewardedVideo")) << r.out;
        EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
        struct QuietLog : crumb::Log {
            void write(crumb::LogLevel, std::string_view) override {}
        } log;
        EXPECT_EQ(crumb::FileStore(dir / file, log, {}).get_int("fruit 10"), 1) << r.out;
    }
}

// Banners on screen at simulated time `t`, as the trace tells ("NETWORK PLACE").
std::vector<std::string> banners_at(const std::string& out, double t) {
    // Replays the trace up to t. Stopping at the first later line relies on the trace being in
    // time order.
    std::vector<std::string> shown;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        double at = 0;
        // Each width in the format is one less than its buffer, for the closing zero. place starts
        // empty because three matched fields are enough and the fourth may be missing.
        char network[16], event[16], place[32] = "";
        if (std::sscanf(line.c_str(), "[%lf] ads: %15s banner %15s %31s", &at, network, event,
                        place) < 3)
            continue;
        if (at > t) break;
        const std::string name = std::string(network) + " " + place;
        // Taken out first whatever the event, so a banner shown twice is listed once and a hidden
        // one is not listed. With admob TopLeft shown at 1 s and hidden at 3 s, t = 2 gives that
        // one name and t = 4 an empty list.
        std::erase(shown, name);
        if (std::string(event) == "shown") shown.push_back(name);
    }
    return shown;
}

double last_opened(const std::string& out, const std::string& scene) {
    // The last match wins, since a scene can open more than once in a run; -1 means it never
    // opened.
    double at = -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        double t = 0;
        char name[64];
        if (std::sscanf(line.c_str(), "[%lf] scene: %63s", &t, name) == 2 && name == scene) at = t;
    }
    return at;
}

TEST_F(RewardedScenario, TheBannerOfTheSceneBeforeIsGoneWhenTheMenuTakesPresses) {
    const struct {
        const char* what;
        std::string lines;
    } cases[] = {
        {"the back key in the first cooking scene",
         "until-active \"play button\" 15\ntap \"play button\"\nuntil-scene SelectionScene 8\n"
         "tap \"fruit 3\"\nuntil-scene Scene3 12\nwait 2\nkey back\nuntil-scene MainScene11 3\n"},
        {"the end of the game",
         "include " + std::string(CRUMB_DEFAULT_CONTENT) + "/scenarios/full_game.txt\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path script = dir / ("menu" + std::to_string(n++) + ".txt");
        // The two seconds keep the trace going past the check made 1.5 s after the menu opens.
        std::ofstream(script) << c.lines << "wait 2\n";
        Outcome r = play(prefs(), script.string());
        ASSERT_EQ(r.status, 0) << r.out;
        const double opened = last_opened(r.out, "MainScene11");
        ASSERT_GT(opened, 0) << r.out;
        // A banner must still be up at the moment the menu opens, or its absence a frame later
        // would prove nothing.
        ASSERT_FALSE(banners_at(r.out, opened).empty()) << "no banner came along: " << r.out;
        // The menu's first frame, the first one the player sees of it (times in ms).
        EXPECT_EQ(banners_at(r.out, opened + 1.0 / 60 + 0.001), std::vector<std::string>{})
            << r.out.substr(r.out.rfind("scene: MainScene11") - 400, 1200);
        // By now the menu has put up its own banner, and no other is left.
        EXPECT_EQ(banners_at(r.out, opened + 1.5), std::vector<std::string>{"admob TopLeft"});
    }
}
