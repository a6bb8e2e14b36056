/*
 * Gives engine tests a world that moves only when they step it, with its log and saved values kept
 * in memory for them to read back. The world is built from the log, store, backend, registry and
 * ads, so these must stay declared before it, and the text stream before the log.
 */
#pragma once
// A world with no content, a log captured in memory and a store in memory.

#include <map>
#include <sstream>
#include <string>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/scene/world.hpp"

namespace crumb::testing {

class MapStore : public KeyValueStore {
public:
    int get_int(std::string_view k, int fallback) const override {
        auto it = values.find(std::string(k));
        return it == values.end() ? fallback : it->second;
    }
    bool has_key(std::string_view k) const override { return values.count(std::string(k)) > 0; }
    void set_int(std::string_view k, int v) override { values[std::string(k)] = v; }
    void flush() override { ++flushes; }
    std::map<std::string, int> values;
    int flushes = 0;
};

struct EngineFixture {
    std::ostringstream out;
    StreamLog log{out};
    MapStore store;
    HeadlessBackend backend;
    ScriptRegistry registry;
    SimulatedAdNetworks ads;
    World world{log, store, backend, registry, nullptr, ads};

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    void seconds(double s, double dt = 1.0 / 60) {
        // The small slack below absorbs rounding: sixty steps of 1/60 may add up to just under 1
        // and would otherwise cost an extra frame.
        double until = world.time() + s;
        while (world.time() < until - 1e-6) world.step(dt);
    }
    std::string text() const { return out.str(); }
    int count(const std::string& needle) const {
        int n = 0;
        std::string s = out.str();
        // Moves on by one character, so overlapping matches count too.
        for (auto p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
        return n;
    }
};

}  // namespace crumb::testing
