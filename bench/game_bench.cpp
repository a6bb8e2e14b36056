/*
 * Plays a scenario from start to finish without a display, as often as asked, and reports how much
 * game time passes per second of real time. Each run builds a new backend and session, checks the
 * scenario against the game's scripts, opens the first scene and plays the steps, while standard
 * output is diverted so that the terminal does not slow it. Wall times and speeds are collected
 * per run and reduced to medians; the first run that fails ends the whole benchmark.
 */
#include "game_bench.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario_check.hpp"
#include "app/runner/scenario_file.hpp"
#include "app/session/game_session.hpp"
#include "backend/headless/headless_backend.hpp"

namespace crumb::bench {

namespace {

// A scenario that does not parse counts as 0 steps, so the search for the longest one passes over
// it instead of stopping.
std::size_t steps_in(const std::filesystem::path& file) {
    std::ifstream in(file);
    try {
        return parse_scenario(in, file.string()).size();
    } catch (const ScenarioError&) {
        return 0;
    }
}

// With an even count this takes the upper of the middle two: 1, 2, 3, 4 gives 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Swallows what is written to it: the game's log lines still are made, not shown.
class NullBuffer : public std::streambuf {
protected:
    // Returning the character reports success. An end-of-file value would put the stream into a
    // failed state, and later lines would no longer be formatted.
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

std::string default_game_scenario() {
    const std::filesystem::path dir = std::filesystem::path(CRUMB_DEFAULT_CONTENT) / "scenarios";
    if (std::filesystem::exists(dir / "full_game.txt")) return (dir / "full_game.txt").string();
    std::filesystem::path longest;
    std::size_t most = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        const std::size_t n = steps_in(entry.path());
        // Directory order is not specified, so equal step counts are settled by the smaller path
        // and the choice stays the same from one call to the next. A folder without a usable
        // scenario gives an empty string.
        if (n > most || (n == most && entry.path() < longest)) {
            most = n;
            longest = entry.path();
        }
    }
    return longest.string();
}

int run_game_bench(const std::string& script, int runs) {
    std::vector<ScenarioStep> steps;
    if (!read_scenario(script, steps)) return 2;
    Options options;
    options.headless = true;
    // A folder of its own, as a player's store has: the store looks through its
    // folder for leftovers at start, and the shared temporary folder can hold
    // thousands of other files, which made the figure depend on the machine.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crumb-bench-game-" + std::to_string(getpid()));
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path prefs = folder / "prefs.json";

    std::vector<double> wall_s, ratios;
    double simulated = 0;
    long frames = 0;
    NullBuffer null;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove(prefs);  // every run starts as a new player
        options.prefs = prefs.string();
        // Diverted before the session exists and restored after it is destroyed, so its lines at
        // both ends are swallowed too. Problems go to std::cerr, which stays visible.
        std::streambuf* terminal = std::cout.rdbuf(&null);
        int status = 0;
        double wall = 0;
        {
            // The clock covers building the backend and session, the scenario check and finish(),
            // not the playing alone.
            const auto started = std::chrono::steady_clock::now();
            HeadlessBackend backend;
            GameSession session(options, backend);
            status = session.status();
            if (status == 0) {
                std::string problem =
                    check_scenario(steps, script, session.world().scripts(), options.fps);
                if (!problem.empty()) {
                    std::cerr << "crumb-bench: " << problem << "\n";
                    status = 2;
                }
            }
            // Starts again in each run, so the printed frame count and simulated time are those of
            // the last run, while the times are medians over the runs.
            frames = 0;
            HeadlessRunner runner(session.world(), options.fps);
            runner.set_frame_hook([&] {
                ++frames;
                return true;
            });
            // Each stage runs only while the status is still 0, so the first failure is the one
            // reported.
            if (status == 0 && !session.open_first_scene()) status = session.status();
            if (status == 0) status = runner.run(steps, script);
            simulated = session.world().time();
            session.finish();
            wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
        std::cout.rdbuf(terminal);
        if (status != 0) {
            std::cerr << "crumb-bench: the scenario " << script << " failed (status " << status
                      << ")\n";
            std::filesystem::remove_all(folder);
            return status;
        }
        wall_s.push_back(wall);
        ratios.push_back(wall > 0 ? simulated / wall : 0);
    }
    std::filesystem::remove_all(folder);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // 600 simulated seconds in 2 s of wall time print as 300, and 36,000 frames in that time as
    // 0.0556 ms each. The peak memory belongs to the whole process, over all its runs.
    std::printf(
        "game script=%s runs=%d frames=%ld simulated_s=%.1f wall_s=%.3f sim_per_wall=%.0f "
        "ms_per_frame=%.4f peak_rss_kb=%ld\n",
        script.c_str(), runs, frames, simulated, median(wall_s), median(ratios),
        frames > 0 ? median(wall_s) * 1000 / static_cast<double>(frames) : 0, usage.ru_maxrss);
    return 0;
}

}  // namespace crumb::bench
