// Reading one object of many keys: the check for repeated keys must stay linear.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/json_reader.hpp"

namespace {

void object_of_many_keys(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < state.range(0); ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"last\": 0}";
    for (auto _ : state) {
        crumb::content::Document doc(text, "content/scenes/S.json");
        benchmark::DoNotOptimize(doc.root().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(object_of_many_keys)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

}  // namespace
