/*
 * Chooses the kind of run the options ask for and carries out the stepped one. run_game() hands
 * mash runs and plain play in the window to their own functions and leaves the rest to
 * run_headless(). That reads the scenario, opens a viewer if pictures are wanted, builds the
 * session on the chosen backend, checks the scenario, and only then opens the first scene and lets
 * the runner play.
 */
#include "app/game_app.hpp"

#include <iostream>

#include "app/desktop/desktop_loop.hpp"
#include "app/desktop/desktop_viewer.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "app/runner/scenario_check.hpp"
#include "app/runner/scenario_file.hpp"
#include "app/session/game_session.hpp"
#include "app/testers/mash_run.hpp"
#include "backend/headless/headless_backend.hpp"
#include "backend/sdl/media_check.hpp"
#include "engine/log/log_text.hpp"

namespace crumb {

namespace {

int check_content(GameSession& session) {
    // Networks of its own: the scratch worlds are not to take the session's.
    SimulatedAdNetworks unheard;
    std::string problem = session.content().check_all(session.world().scripts(), unheard);
    std::vector<std::string> warnings;
    // Media are looked at only once the content itself has passed. Warnings are logged either way
    // and alone leave the status at 0.
    if (problem.empty()) problem = sdl::check_media(session.content(), warnings);
    for (const std::string& w : warnings) session.log().warning(w);
    if (!problem.empty()) {
        session.log().error(problem);
        return 2;
    }
    session.log().info("content ok: " + std::to_string(session.content().scene_names().size()) +
                       " scenes, " + std::to_string(session.content().template_names().size()) +
                       " templates");
    return 0;
}

}  // namespace

int run_headless(const Options& options) {
    std::vector<ScenarioStep> steps;
    // Read before a window or session exists, so an unreadable script ends the run early.
    if (!options.script.empty() && !read_scenario(options.script, steps)) return 2;

    // --render draws offscreen; a scenario played in the window is shown as it goes.
    HeadlessBackend headless;
    // Both backends are declared before the session that is given one of them, so they are
    // destroyed after it.
    std::unique_ptr<DesktopViewer> viewer;
    if (options.render || (!options.headless && !options.check_content)) {
        viewer = DesktopViewer::open(options);
        if (!viewer) return 1;
    }
    GameSession session(options, viewer ? viewer->backend() : headless);
    if (session.status() != 0) return session.status();
    if (options.check_content) return check_content(session);
    // The check needs the session's script classes, so it cannot come sooner; it comes before the
    // first scene so that a bad step is reported before a frame has run.
    if (std::string problem =
            check_scenario(steps, options.script == "-" ? "<stdin>" : options.script,
                           session.world().scripts(), options.fps);
        !problem.empty()) {
        std::cerr << "crumb: " << problem << "\n";
        return 2;
    }
    if (!session.open_first_scene()) return session.status();

    HeadlessRunner runner(session.world(), options.fps);
    if (viewer) viewer->attach(runner, session.world(), session.ads());
    // With a script, --seconds has no say here; with neither, the run lasts 0 seconds and makes no
    // frame.
    int status = options.script.empty()
                     ? runner.run_seconds(options.seconds.value_or(0))
                     : runner.run(steps, options.script == "-" ? "<stdin>" : options.script);
    // The final picture is taken only after a good run, and failing to save it turns the status
    // into 1.
    if (status == 0 && viewer) status = viewer->finish(session.world());
    session.finish();
    return status;
}

int run_game(const Options& options) {
    if (options.mash) return run_mash(options);
    if (!options.headless && options.script.empty() && !options.check_content)
        return run_desktop(options);
    // Without --render no viewer is opened, and finish() on the viewer is what saves the picture,
    // so the request is refused up front.
    if (options.headless && !options.render && !options.screenshot.empty()) {
        std::cerr << "crumb: --screenshot needs pictures: add --render (see crumb --help)\n";
        return 2;
    }
    return run_headless(options);
}

}  // namespace crumb
