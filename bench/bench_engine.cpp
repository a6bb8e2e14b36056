// Google Benchmark measurements of the engine's parts.

#include <benchmark/benchmark.h>

#include <sstream>

#include "backend/headless/headless_backend.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/file_store.hpp"
#include "workload_w.hpp"

using namespace crumb;

namespace {

struct Rig {
    std::ostringstream sink;
    StreamLog log{sink};
    MemoryStore store;
    HeadlessBackend backend;
    ScriptRegistry registry;
    World world{log, store, backend, registry, nullptr};
};

void find_by_name(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 10000; ++i) rig.world.create_object("object " + std::to_string(i));
    const std::string names[] = {"object 17", "object 5012", "object 9999", "object 420"};
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.world.find(names[k++ & 3]));
    }
}
BENCHMARK(find_by_name);

void workload_w_frame(benchmark::State& state) {
    bench::Workload w;
    for (auto _ : state) w.frame();
}
BENCHMARK(workload_w_frame)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
