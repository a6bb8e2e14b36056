#include "app/game_app.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/headless_runner.hpp"
#include "app/scenario.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/content/content_error.hpp"
#include "engine/content/content_store.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/store/file_store.hpp"
#include "game/register_scripts.hpp"
#include "game/shell/loading_scene.hpp"

namespace crumb {

namespace {

std::filesystem::path content_root(const Options& o) {
    if (!o.content.empty()) return o.content;
    return CRUMB_DEFAULT_CONTENT;
}

bool read_scenario(const std::string& file, std::vector<ScenarioStep>& steps) {
    try {
        if (file == "-") {
            steps = parse_scenario(std::cin, "<stdin>");
        } else {
            std::ifstream in(file);
            if (!in) {
                std::cerr << "crumb: cannot read scenario " << file << "\n";
                return false;
            }
            steps = parse_scenario(in, file);
        }
    } catch (const ScenarioError& e) {
        std::cerr << "crumb: " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int run_game(const Options& options) {
    if (!options.headless)
        std::cerr << "crumb: this build has no desktop window yet; playing headless\n";

    StreamLog log(std::cout);
    log.enable_traces(options.trace);

    std::filesystem::path root = content_root(options);
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "crumb: content directory " << root.string() << " not found\n";
        return 2;
    }
    ScriptRegistry registry;
    register_game_scripts(registry);

    std::unique_ptr<ContentStore> content;
    try {
        content = std::make_unique<ContentStore>(root);
    } catch (const ContentError& e) {
        log.error(e.what());
        return 2;
    }
    if (options.check_content) {
        std::string problem = content->check_all(registry);
        if (!problem.empty()) {
            log.error(problem);
            return 2;
        }
        log.info("content ok: " + std::to_string(content->scene_names().size()) + " scenes, " +
                 std::to_string(content->template_names().size()) + " templates");
        return 0;
    }

    std::vector<ScenarioStep> steps;
    if (!options.script.empty() && !read_scenario(options.script, steps)) return 2;

    FileStore store(options.prefs.empty() ? default_prefs_path() : options.prefs, log);
    HeadlessBackend backend;
    WorldConfig config;
    config.seed = options.seed;
    World world(log, store, backend, registry, content.get(), config);

    if (options.scene_number) LoadingScene::SceneNumber = *options.scene_number;
    if (!world.open_scene(options.scene)) return 2;

    HeadlessRunner runner(world, options.fps);
    int status = options.script.empty() ? runner.run_seconds(options.seconds.value_or(0))
                                        : runner.run(steps, options.script);
    store.flush();
    return status;
}

}  // namespace crumb
