// Google Benchmark measurements of the engine's parts.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/content/content_store.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/file_store.hpp"
#include "workload_w.hpp"

using namespace crumb;

namespace {

// Members are built in this order and destroyed in reverse, so the world goes away before the log,
// store, backend and registry it was given. The null pointer stands where the content store goes;
// the benchmarks that open scenes build a second World with a real one.
struct Rig {
    std::ostringstream sink;
    StreamLog log{sink};
    MemoryStore store;
    HeadlessBackend backend;
    ScriptRegistry registry;
    SimulatedAdNetworks ads;
    World world{log, store, backend, registry, nullptr, ads};
};

void find_by_name(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 10000; ++i) rig.world.create_object("object " + std::to_string(i));
    const std::string names[] = {"object 17", "object 5012", "object 9999", "object 420"};
    std::size_t k = 0;
    for (auto _ : state) {
        // The mask walks k through 0, 1, 2, 3 and round again. It works because there are four
        // names, a power of two, and must change with the array.
        benchmark::DoNotOptimize(rig.world.find(names[k++ & 3]));
    }
}
BENCHMARK(find_by_name);

// A content folder with one scene of `count` objects: sprites with colliders, every
// tenth with a child, as a busy cooking scene is built.
std::filesystem::path write_big_scene(int count) {
    namespace fs = std::filesystem;
    // The folder name is fixed, so a later call writes over the same files instead of leaving
    // another copy.
    fs::path root = fs::temp_directory_path() / "crumb-bench-content";
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "pictures");
    std::ofstream(root / "pictures" / "dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 50"><circle cx="25" cy="25" r="20"/></svg>)";
    std::ofstream out(root / "scenes" / "Big.json");
    out << R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        if (i) out << ",\n";
        // Objects lie in rows of 50: number 123 stands at [23, 2] with order 4, the remainder of
        // 123 by 7.
        out << R"({"name": "dot )" << i << R"(", "position": [)" << i % 50 << ", " << i / 50
            << R"(], "components": {"sprite": {"sprite": "dot", "order": )" << i % 7
            << R"(}, "box_collider": {"trigger": true}})";
        // Number 0 counts as a tenth too, so 1,818 objects get children at 0, 10 and so on up to
        // 1810, which makes 182.
        if (i % 10 == 0) out << R"(, "children": [{"name": "shine", "position": [0.1, 0.1]}])";
        out << "}";
    }
    out << "]}\n";
    return root;
}

void load_scene_2000(benchmark::State& state) {
    auto root = write_big_scene(1818);  // and 182 children: 2,000 objects
    ContentStore content(root);
    Rig rig;
    // A second world on the rig's parts, because the rig's own has no content to open a scene
    // from.
    World world{rig.log, rig.store, rig.backend, rig.registry, &content, rig.ads};
    world.open_scene("Big");  // the first opening also reads and parses the file
    for (auto _ : state) world.open_scene("Big");
    state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(load_scene_2000)->Unit(benchmark::kMillisecond);

void load_scene_2000_first_read(benchmark::State& state) {
    auto root = write_big_scene(1818);
    // A new store in each pass keeps nothing parsed by the pass before, so reading the file is
    // inside the time, as is building and tearing down the rig.
    for (auto _ : state) {
        ContentStore content(root);
        Rig rig;
        World world{rig.log, rig.store, rig.backend, rig.registry, &content, rig.ads};
        world.open_scene("Big");
    }
}
BENCHMARK(load_scene_2000_first_read)->Unit(benchmark::kMillisecond);

// One frame of workload W, with the share of each phase of the frame.
void workload_w_frame(benchmark::State& state) {
    bench::Workload w;
    FrameProfile profile;
    w.set_profile(&profile);
    for (auto _ : state) w.frame();
    double frames = static_cast<double>(state.iterations());
    // Turns a total in seconds into microseconds per frame: 0.03 s over 3,000 frames gives 10.
    auto us = [&](double seconds) { return seconds * 1e6 / frames; };
    state.counters["starts_us"] = us(profile.starts);
    state.counters["input_us"] = us(profile.input);
    state.counters["updates_us"] = us(profile.updates);
    state.counters["timers_us"] = us(profile.timers);
    state.counters["tweens_us"] = us(profile.tweens);
    state.counters["animators_us"] = us(profile.animators);
    state.counters["contacts_us"] = us(profile.contacts);
    state.counters["end_us"] = us(profile.end_of_frame);
}
// One Workload carries its state from frame to frame, so the fixed count makes runs cover the same
// stretch of it.
BENCHMARK(workload_w_frame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
