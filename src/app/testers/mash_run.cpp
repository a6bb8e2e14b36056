#include "app/testers/mash_run.hpp"

#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_viewer.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario_file.hpp"
#include "app/session/game_session.hpp"
#include "app/testers/child_mash.hpp"
#include "app/testers/mash_ledger.hpp"
#include "backend/headless/headless_backend.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"

namespace crumb {

namespace {

// A crash ends a mash with status 1, like any other fault it finds. Signals a
// sanitizer already handles are left to it (it reports, then exits 1 itself).
void on_crash(int) {
    static const char kLine[] = "mash: the game crashed\n";
    [[maybe_unused]] auto written = ::write(2, kLine, sizeof kLine - 1);
    ::_exit(1);
}

void exit_one_on_crash() {
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
            std::signal(sig, on_crash);
    }
}

}  // namespace

int run_mash(const Options& given) {
    exit_one_on_crash();
    // Without --prefs the mash keeps its saves (unlocks) in a scratch file of its
    // own: the player's real saves stay untouched, and the same seed repeats the run.
    Options options = given;
    std::filesystem::path scratch;
    if (options.prefs.empty()) {
        scratch = std::filesystem::temp_directory_path() /
                  ("crumb-mash-" + std::to_string(::getpid()) + ".json");
        std::filesystem::remove(scratch);
        options.prefs = scratch.string();
    }
    struct Tidy {
        std::filesystem::path file;
        ~Tidy() {
            std::error_code ignored;
            if (!file.empty()) std::filesystem::remove(file, ignored);
        }
    } tidy{scratch};

    std::vector<ScenarioStep> steps;
    if (!options.script.empty() && !read_scenario(options.script, steps)) return 2;
    const std::string script_name = options.script == "-" ? "<stdin>" : options.script;
    if (options.mash_from_line) {
        // The script's own lines from that one on are left to the mash.
        auto from = std::find_if(steps.begin(), steps.end(), [&](const ScenarioStep& s) {
            return s.file == script_name && s.line >= *options.mash_from_line;
        });
        steps.erase(from, steps.end());
    }

    HeadlessBackend headless;
    std::unique_ptr<DesktopViewer> viewer;
    if (options.render || !options.headless) {
        viewer = DesktopViewer::open(options);
        if (!viewer) return 1;
    }
    ChildMash mash(options.seed);
    mash.set_stay(options.mash_stay);
    MashLedger ledger;
    const double total = *options.mash;
    double left = total;
    double earlier = 0;  // simulated seconds of the runs before the game last quit
    bool first_run = true;
    while (true) {
        // A quit ends the app; the child opens it again, as a new process would be.
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        GameSession session(options, viewer ? viewer->backend() : headless);
        if (session.status() != 0) return session.status();
        World& world = session.world();
        session.log().set_clock([&world, earlier] { return earlier + world.time(); });
        session.log().set_listener([&ledger, &mash](const std::string& line) {
            if (ledger.hear(line)) mash.scene_opened();
        });
        // With --mash-from naming the first scene, the script has nothing to do.
        const bool play_script = first_run && !steps.empty() && options.scene != options.mash_from;
        ledger.set_mashing(!play_script);
        if (!session.open_first_scene()) return session.status();

        HeadlessRunner runner(world, options.fps);
        runner.set_report_loops(false);  // the script is only where the mash begins
        if (viewer) viewer->attach(runner, world, session.ads());
        bool going = true;
        if (play_script) {
            const std::string& from = options.mash_from;
            if (!from.empty())
                runner.set_stop_when([&world, &from] { return world.scene_name() == from; });
            going = runner.run(steps, script_name) == 0 && world.fatal_error().empty() &&
                    !world.quit_requested();
            runner.set_stop_when(nullptr);
            if (going && !from.empty() && world.scene_name() != from)
                world.log().warning("mash: the script ended before \"" + from +
                                    "\" opened; mashing \"" + world.scene_name() + "\"");
            ledger.set_mashing(true);
            if (going) ledger.add_scene(world.scene_name());
        }
        first_run = false;
        const double start = world.time();
        runner.set_ads_cover_pointer(true);
        if (going) going = mash.play(runner, world, left);
        left -= world.time() - start;
        session.finish();
        if (going || !world.quit_requested() || !world.fatal_error().empty() || left <= 1e-6) break;
        earlier += world.time();
        std::printf("[%.3f] mash: the game quit; opening it again on %s\n", earlier,
                    options.scene.c_str());
        std::fflush(stdout);
    }
    std::cout << ledger.summary(total, mash.events())
              << (options.mash_stay ? mash.stay_summary() : "") << std::endl;
    return ledger.errors() > 0 ? 1 : 0;
}

}  // namespace crumb
