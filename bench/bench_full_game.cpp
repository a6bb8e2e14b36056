// The whole game, menu to menu, headless: what one child's game costs the
// machine. One iteration plays content/scenarios/full_game.txt once more in the
// same process, as a family leaving the game on would; the counter is simulated
// seconds per wall second.
//
//     build/crumb_gbench --benchmark_filter=full_game

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "app/session/game_session.hpp"
#include "backend/headless/headless_backend.hpp"

using namespace crumb;

namespace {

void full_game_headless(benchmark::State& state) {
    const std::string script = CRUMB_DEFAULT_CONTENT "/scenarios/full_game.txt";
    const auto dir = std::filesystem::temp_directory_path() /
                     ("crumb-bench-full-game-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Options options;
    options.headless = true;
    options.prefs = (dir / "prefs.json").string();
    std::ostringstream sink;
    std::streambuf* terminal = std::cout.rdbuf(sink.rdbuf());
    {
        HeadlessBackend backend;
        GameSession session(options, backend);
        session.log().set_listener([&](const std::string&) { sink.str({}); });
        std::ifstream in(script);
        const auto steps = parse_scenario(in, script);
        if (session.status() != 0 || !session.open_first_scene()) {
            state.SkipWithError("the game could not start");
        } else {
            double simulated = 0;
            for (auto _ : state) {
                const double before = session.world().time();
                HeadlessRunner runner(session.world(), options.fps);
                if (runner.run(steps, script) != 0) {
                    state.SkipWithError("full_game.txt failed");
                    break;
                }
                simulated += session.world().time() - before;
            }
            state.counters["simulated_s_per_s"] =
                benchmark::Counter(simulated, benchmark::Counter::kIsRate);
        }
        session.finish();
    }
    std::cout.rdbuf(terminal);
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(full_game_headless)->Unit(benchmark::kMillisecond);
