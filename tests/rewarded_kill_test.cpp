// The game killed at random instants of the rewarded-unlock scenario: the store
// file is always the old or the new valid content, and once the video's
// "finished" has been printed the unlock is on disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/file_store.hpp"

namespace crumb {
namespace {

namespace fs = std::filesystem;

struct TestLog : Log {
    std::vector<std::string> errors;
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};

struct Killed {
    std::string out;  // what the game printed before it died
    bool ran_to_end;  // it exited on its own before the kill
};

int lines_in(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Runs the scenario and kills the game once it has printed `lines` lines, and
// `jitter` later (never, when `lines` is negative). The game prints each frame's
// lines as the frame ends, so this picks a frame of the scenario, not of start-up.
Killed play_and_kill(const fs::path& prefs, int lines, std::chrono::microseconds jitter) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const std::string script =
        std::string(CRUMB_DEFAULT_CONTENT) + "/scenarios/rewarded_unlock.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::execl(CRUMB_BINARY, CRUMB_BINARY, "--headless", "--trace", "ads", "--script",
                script.c_str(), "--prefs", prefs.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    Killed k;
    bool killed = lines < 0;
    char buf[4096];
    auto kill_now = [&] {
        std::this_thread::sleep_for(jitter);
        ::kill(child, SIGKILL);
        killed = true;
    };
    if (!killed && lines == 0) kill_now();
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) {
        k.out.append(buf, static_cast<std::size_t>(n));
        if (!killed && lines_in(k.out) >= lines) kill_now();
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    k.ran_to_end = WIFEXITED(status);
    return k;
}

TEST(RewardedKillTest, KilledAtAnyInstantTheStoreIsOldOrNewAndAFinishedVideoIsKept) {
    std::string tmpl = (fs::temp_directory_path() / "crumb_kill_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const fs::path prefs = dir / "prefs.json";
    auto set_old = [&](int round) {
        fs::remove(prefs);
        if (round % 2 == 0) return std::map<std::string, int>{};  // a first start
        std::ofstream(prefs) << "{\"fruit_blueberry\": 1}\n";
        return std::map<std::string, int>{{"fruit_blueberry", 1}};
    };

    set_old(0);
    const Killed whole = play_and_kill(prefs, -1, {});
    ASSERT_TRUE(whole.ran_to_end);
    const auto finished_at = whole.out.find("ads: vidnet video finished");
    ASSERT_NE(finished_at, std::string::npos) << whole.out;
    const int total = lines_in(whole.out);
    const int finished_line = lines_in(whole.out.substr(0, finished_at));

    constexpr int kInstants = 32;
    std::mt19937 rng(16);
    int after_finished = 0, before_finished = 0;
    for (int round = 0; round < kInstants; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::map<std::string, int> before = set_old(round);
        // Half anywhere in the run, half close to the unlock, where a save is in flight.
        const int lines = round % 4 < 2
                              ? std::uniform_int_distribution<int>(0, total)(rng)
                              : finished_line + std::uniform_int_distribution<int>(-2, 2)(rng);
        const auto jitter =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(rng));
        const Killed k = play_and_kill(prefs, lines, jitter);
        const bool finished = k.out.find("ads: vidnet video finished") != std::string::npos;
        (finished ? after_finished : before_finished) += 1;

        std::map<std::string, int> after = before;
        if (fs::exists(prefs)) {
            TestLog log;
            FileStore store(prefs, log);
            ASSERT_TRUE(log.errors.empty()) << log.errors.front();
            after.clear();
            for (const char* key : {"fruit_blueberry", "bonus heart"})
                if (store.has_key(key)) after[key] = store.get_int(key);
        }
        std::map<std::string, int> unlocked = before;
        unlocked["bonus heart"] = 1;
        EXPECT_TRUE(after == before || after == unlocked) << k.out.substr(0, 2000);
        if (finished) {
            EXPECT_EQ(after, unlocked) << "the unlock was lost after \"finished\"";
        }
    }
    std::printf("killed %d times before the video finished, %d after\n", before_finished,
                after_finished);
    // Both sides of the unlock were hit; otherwise the instants missed the point.
    EXPECT_GT(after_finished, 0);
    EXPECT_GT(before_finished, 0);
    // The next start clears what the kills left half-written.
    {
        TestLog log;
        FileStore store(prefs, log);
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace crumb
