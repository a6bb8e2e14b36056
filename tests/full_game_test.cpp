// The whole game, menu to menu, played round after round in one process as a
// family leaves it running: after each round the game is back where the first
// round left it. The objects kept across scenes, the routines and delayed calls,
// the tweens and the sounds playing come back to the same count, the cake is gone,
// the pointer shows and the menu's music plays once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/game_session.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/scene/engine_access.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/vantor_ads.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "platform/components.hpp"

namespace {

using namespace crumb;
namespace fs = std::filesystem;

const std::string kFullGame = CRUMB_DEFAULT_CONTENT "/scenarios/full_game.txt";

// What one round leaves behind, counted at the same moment of each round: the
// menu open again and a second into its start.
struct Leftovers {
    std::vector<std::string> kept;  // objects that live across scenes, by name
    std::size_t objects = 0, id_entries = 0, scheduled = 0, tweens = 0;
    int sounds_playing = 0, streams_playing = 0, music_playing = 0;
    bool cake = false, pointer_shown = false;

    static Leftovers of(World& w) {
        Leftovers l;
        for (GameObject* o : w.objects()) {
            if (!o->transform().parent() && EngineAccess::persistent(*o))
                l.kept.push_back(o->name());
            for (const auto& c : o->components()) {
                if (auto* a = dynamic_cast<const AudioSource*>(c.get()); a && a->is_playing()) {
                    ++l.sounds_playing;
                    l.music_playing += o->name() == "music";
                }
                if (auto* p = dynamic_cast<const ParticleSystem*>(c.get()); p && p->is_playing())
                    ++l.streams_playing;
            }
        }
        std::sort(l.kept.begin(), l.kept.end());
        l.objects = w.objects().size();
        l.id_entries = w.id_entries();
        l.scheduled = w.scheduler().size();
        l.tweens = w.tween_runner().size();
        l.cake = w.find_any("Cake_Delicious") != nullptr;
        l.pointer_shown = w.cursor_visible();
        return l;
    }
    bool operator==(const Leftovers&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Leftovers& l) {
    os << "kept {";
    for (const auto& k : l.kept) os << " \"" << k << "\"";
    return os << " }, " << l.objects << " objects, " << l.id_entries << " id entries, "
              << l.scheduled << " routines and calls, " << l.tweens << " tweens, "
              << l.sounds_playing << " sounds (" << l.music_playing << " music), "
              << l.streams_playing << " particle streams, cake " << l.cake << ", pointer "
              << l.pointer_shown;
}

struct Game {
    Game() {
        AdsManager::reset_shared();
        VantorAds::reset_shared();
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        dir = fs::temp_directory_path() / ("crumb-full-game-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        options.headless = true;
        options.prefs = (dir / "prefs.json").string();
        was = std::cout.rdbuf(out.rdbuf());
        session = std::make_unique<GameSession>(options, backend);
        opened = session->status() == 0 && session->open_first_scene();
        std::ifstream in(kFullGame);
        steps = parse_scenario(in, kFullGame);
    }
    ~Game() {
        session.reset();
        std::cout.rdbuf(was);
        fs::remove_all(dir);
        AdsManager::reset_shared();
        VantorAds::reset_shared();
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
    }
    // One round: the scenario's text, then a second of the menu.
    int round() {
        HeadlessRunner runner(session->world(), options.fps);
        int status = runner.run(steps, kFullGame);
        for (int frame = 0; frame < 60; ++frame) session->world().step(1.0 / 60);
        return status;
    }

    fs::path dir;
    Options options;
    std::ostringstream out;
    std::streambuf* was = nullptr;
    HeadlessBackend backend;
    std::unique_ptr<GameSession> session;
    bool opened = false;
    std::vector<ScenarioStep> steps;
};

TEST(FullGame, EveryRoundLeavesTheGameAsTheFirstLeftIt) {
    Game game;
    ASSERT_TRUE(game.opened) << game.out.str();
    ASSERT_EQ(game.round(), 0) << game.out.str().substr(game.out.str().size() - 3000);
    const Leftovers first = Leftovers::of(game.session->world());
    EXPECT_FALSE(first.cake);
    EXPECT_TRUE(first.pointer_shown);
    EXPECT_EQ(first.music_playing, 1);
    for (int round = 2; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(game.round(), 0) << game.out.str().substr(game.out.str().size() - 3000);
        EXPECT_EQ(Leftovers::of(game.session->world()), first) << "first round: " << first;
    }
    const std::string text = game.out.str();
    EXPECT_EQ(text.find("warning:"), std::string::npos) << text.substr(text.find("warning:"), 400);
    EXPECT_EQ(text.find("error:"), std::string::npos);
}

}  // namespace
