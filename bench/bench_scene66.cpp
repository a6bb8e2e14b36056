// The colouring scene's heaviest frames, with the shipped content and scripts:
// the frame in which the biggest paint grid (the posts, 240 tiles) is made, and a
// frame of a cone sweeping while every part's grid stands at once (688 tiles, more
// than the scene ever holds: it keeps one part's grid at a time).
//
//     build/crumb_gbench --benchmark_filter=scene66

#include <benchmark/benchmark.h>

#include <sstream>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/content/content_store.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/file_store.hpp"
#include "game/flow/game_manager.hpp"
#include "game/register_scripts.hpp"
#include "game/scenes/baking/scene66/icing_cone.hpp"

using namespace crumb;

namespace {

const ScriptRegistry& game_scripts() {
    static const ScriptRegistry r = [] {
        ScriptRegistry s;
        register_game_scripts(s);
        return s;
    }();
    return r;
}

const char* const kCones[] = {"cone",     "cone (1)", "cone (2)", "cone (3)",
                              "cone (4)", "cone (5)", "cone (6)"};

struct Scene66Rig {
    std::ostringstream sink;
    StreamLog log{sink};
    MemoryStore store;
    HeadlessBackend backend;
    ContentStore content{CRUMB_DEFAULT_CONTENT};
    SimulatedAdNetworks ads;
    World world{log, store, backend, game_scripts(), &content, ads};

    Scene66Rig() {
        GameManager::reset_for_new_run();
        world.open_scene("Scene66");
        for (int i = 0; i < 200; ++i) world.step(1.0 / 60);  // the cake and the bar are in
    }
    GameObject& find(const char* name) { return *world.find_any(name); }
};

// The frame in which the posts' cone comes into view and lays its 240 tiles.
void scene66_grid_frame(benchmark::State& state) {
    Scene66Rig rig;
    GameObject& cone = rig.find("cone (2)");
    for (auto _ : state) {
        state.PauseTiming();
        cone.set_active(false);
        for (GameObject* tile : rig.world.find_with_tag("dots")) rig.world.destroy(*tile);
        rig.world.step(1.0 / 60);
        // A fresh script on the cone, as the scene's first showing of it would start.
        if (auto* old = cone.get<Script>()) rig.world.destroy(*old);
        rig.world.step(1.0 / 60);
        auto* fresh = rig.world.add_script<m_script3>(cone);
        fresh->start_point = &rig.find("pillars grid start");
        fresh->end_point = &rig.find("pillars grid end");
        fresh->Tag_String = "dots";
        state.ResumeTiming();
        cone.set_active(true);
        rig.world.step(1.0 / 60);
    }
    state.counters["tiles"] = static_cast<double>(rig.world.find_with_tag("dots").size());
}
BENCHMARK(scene66_grid_frame)->Unit(benchmark::kMicrosecond);

// Every grid at once, and the base's cone sweeping its rows a step a frame.
void scene66_sweep_frame(benchmark::State& state) {
    Scene66Rig rig;
    for (const char* name : kCones) rig.find(name).set_active(true);
    rig.world.step(1.0 / 60);
    const auto tiles = rig.world.find_with_tag("dots").size();
    GameObject& cone = rig.find("cone");
    GameManager& gm = GameManager::Instance();
    float x = -5.5f, y = -0.5f;
    for (auto _ : state) {
        state.PauseTiming();
        gm.dotsCount_1 = 0;  // keep it painting instead of flying off
        x += 0.1f;
        if (x > 3) {
            x = -5.5f;
            y -= 0.45f;
            if (y < -4.5f) {
                y = -0.5f;
                rig.world.send_message(rig.find("Scene66 controller"), "colored_base", 1);
            }
        }
        state.ResumeTiming();
        cone.transform().set_position({x, y, 0});
        rig.world.step(1.0 / 60);
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(scene66_sweep_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
