/*
 * Puts the parts of one run together in dependency order: the content first, then the store and
 * the ad networks, and last the world that is lent them. A failed start sets a non-zero status and
 * returns early, which leaves the later pointers null, so callers must look at `status()` before
 * using the accessors. Then come `open_first_scene`, the frames, and `finish`.
 */
#include "app/session/game_session.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/session/content_root.hpp"
#include "app/session/language.hpp"
#include "engine/content/content_error.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/register_scripts.hpp"
#include "game/shell/gate_words.hpp"

namespace crumb {

GameSession::GameSession(const Options& options, Backend& backend)
    : m_options(options), m_log(std::cout) {
    m_log.enable_traces(options.trace);
    m_log.hold_lines_until_flush(true);
    std::filesystem::path root =
        options.content.empty() ? bundled_content() : std::filesystem::path(options.content);
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "crumb: content directory " << root.string() << " not found\n";
        m_status = 2;
        return;
    }
    register_game_scripts(m_registry);
    try {
        m_content = std::make_unique<ContentStore>(root);
    } catch (const ContentError& e) {
        m_log.error(e.what());
        m_status = 2;
        return;
    }
    const std::string prefs = options.prefs.empty() ? default_prefs_path() : options.prefs;
    m_store = std::make_unique<FileStore>(prefs, m_log);
    WorldConfig config;
    config.seed = options.seed;
    // Kept pictures (the cakes) go beside the store, never into it.
    const std::filesystem::path save_folder = std::filesystem::path(prefs).parent_path();
    // A bare file name such as "prefs.json" has an empty parent path, which stands for the working
    // folder here.
    config.save_folder = save_folder.empty() ? "." : save_folder.string();
    AdSimulationSettings ads =
        read_ad_settings([this](std::string_view key) { return m_content->setting(key); }, m_log);
    // Command-line choices are laid over the settings read above, so they win.
    if (options.ads_offline) ads.online = false;
    if (options.ads_click) ads.click_every_ad = true;
    if (!options.ads_fill.empty()) apply_fill_list(options.ads_fill, ads);
    for (AdNetworkBehaviour* b : {&ads.admob, &ads.fb, &ads.vidnet}) {
        if (options.ads_latency) b->latency = *options.ads_latency;
        if (auto r = parse_show_result(options.ads_result)) b->result = *r;
    }
    m_ads = std::make_unique<SimulatedAdNetworks>(std::move(ads));
    if (parental_gate_wanted(options.parental_gate, m_content->setting("parental_gate"), m_log))
        config.parental_gate = kParentalGateTemplate;
    config.language = choose_language(
        options.lang, [](const char* name) { return std::getenv(name); },
        [](std::string_view code) { return gate_words(code).language == code; });
    m_world = std::make_unique<World>(m_log, *m_store, backend, m_registry, m_content.get(), *m_ads,
                                      config);
}

GameSession::~GameSession() = default;

bool parental_gate_wanted(bool asked, std::string_view setting, Log& log) {
    // "false" overrules the run, but "true" cannot switch the gate on: with `asked` false the
    // result stays false.
    if (setting == "false") return false;
    if (!setting.empty() && setting != "true")
        log.warning("settings: \"parental_gate\" = \"" + std::string(setting) +
                    "\": not true or false (the gate stays as the run asks)");
    return asked;
}

bool GameSession::open_first_scene() {
    if (m_status != 0) return false;
    // `SceneNumber` is static, so it has to be set before the scene that reads it is opened.
    if (m_options.scene_number) LoadingScene::SceneNumber = *m_options.scene_number;
    if (!m_world->open_scene(m_options.scene)) {
        m_status = 2;
        return false;
    }
    return true;
}

void GameSession::finish() {
    // The store is null after a failed start. The log goes last so that it still writes what the
    // store reports while flushing.
    if (m_store) m_store->flush();
    m_log.flush();
}

}  // namespace crumb
