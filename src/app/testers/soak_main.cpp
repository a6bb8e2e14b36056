// crumb-soak: plays a scenario round after round in one process, as a game left on
// for hours would run, and prints the resident memory as it goes, so growth per
// round shows (scripts/soak runs it).
//
//   crumb-soak ROUNDS SCENARIO [--scene NAME] [--every N] [--content DIR]

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "app/runner/scenario_check.hpp"
#include "app/session/game_session.hpp"
#include "app/session/options.hpp"
#include "backend/headless/headless_backend.hpp"

namespace {

// The second number in statm is the resident size in pages, hence the page size: 25600 pages of
// 4096 bytes give 100.0 MB. If the file cannot be opened, the result is 0.
double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays a scenario round after round in one process, printing resident memory."};
    long rounds = 0;
    long every = 100;
    std::string script;
    crumb::Options options;
    options.headless = true;
    app.add_option("ROUNDS", rounds, "Rounds to play")->required()->check(CLI::PositiveNumber);
    app.add_option("SCENARIO", script, "The scenario each round plays")->required();
    app.add_option("--scene", options.scene,
                   "The scene each round starts in (default MainScene11)");
    app.add_option("--every", every, "Rounds between memory lines (default 100)")
        ->check(CLI::PositiveNumber);
    app.add_option("--content", options.content, "Content root (default: the bundled content)");
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(script);
    // On Linux a directory can be opened as a stream and fails only when read, so it is ruled out
    // separately.
    if (!in || std::filesystem::is_directory(script)) {
        std::cerr << "crumb-soak: cannot read scenario " << script << "\n";
        return 2;
    }
    std::vector<crumb::ScenarioStep> steps;
    try {
        steps = crumb::parse_scenario(in, script);
    } catch (const crumb::ScenarioError& e) {
        std::cerr << "crumb-soak: " << e.what() << "\n";
        return 2;
    }

    // The saves of a player who keeps playing: one file for the whole soak.
    std::string dir = (std::filesystem::temp_directory_path() / "crumb-soak-XXXXXX").string();
    // Fills in the X's in place, so from here on dir holds the real folder name, which the removal
    // at the end relies on.
    if (!::mkdtemp(dir.data())) {
        std::cerr << "crumb-soak: cannot make a folder for the saves\n";
        return 2;
    }
    options.prefs = dir + "/prefs.json";

    // The game's own lines would be thousands per round; the last few are kept for a failure.
    std::ostringstream sink;
    // Reports go to stderr and stay visible while stdout is captured.
    std::streambuf* terminal = std::cout.rdbuf(sink.rdbuf());
    int status = 0;
    {
        // The backend is declared first so that it outlives the session using it, and the block
        // ends both before the saves folder is removed.
        crumb::HeadlessBackend backend;
        crumb::GameSession session(options, backend);
        std::deque<std::string> recent;
        if (session.status() == 0)
            session.log().set_listener([&](const std::string& line) {
                recent.push_back(line);
                if (recent.size() > 20) recent.pop_front();
                // Emptied at each line, or the captured text would pile up and count as growth
                // itself.
                sink.str({});
            });
        // Checked once, before any round; it needs the scripts of a started world, so a failed
        // start is reported without touching the world.
        std::string problem =
            session.status() == 0
                ? crumb::check_scenario(steps, script, session.world().scripts(), options.fps)
                : "the game could not start";
        if (!problem.empty()) {
            std::cerr << "crumb-soak: " << problem << "\n";
            status = 2;
        }
        std::fprintf(stderr, "round 0: resident %.1f MB\n", resident_mb());
        // A problem found above leaves status at 2, which skips every round.
        for (long round = 1; status == 0 && round <= rounds; ++round) {
            // The runner is new each round while the session and its world carry on, so what they
            // accumulate shows in the figures.
            crumb::HeadlessRunner runner(session.world(), options.fps);
            if (!session.open_first_scene() || runner.run(steps, script) != 0) {
                std::cerr << "crumb-soak: round " << round << " failed; its last lines:\n";
                for (const std::string& line : recent) std::cerr << "  " << line << "\n";
                status = 1;
                break;
            }
            // With 250 rounds and every at 100, lines come after rounds 100, 200 and 250.
            if (round % every == 0 || round == rounds)
                std::fprintf(stderr, "round %ld: resident %.1f MB after %.0f simulated s\n", round,
                             resident_mb(), session.world().time());
        }
        session.finish();
    }
    // Must happen before sink is destroyed, since cout is still flushed at exit.
    std::cout.rdbuf(terminal);
    std::filesystem::remove_all(dir);
    return status;
}
