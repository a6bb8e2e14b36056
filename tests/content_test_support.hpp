#pragma once
// Shared by the content and animator tests: a world as the game makes one, with
// a store that keeps nothing on disk and a log the test can read.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/content/content_store.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"

namespace crumb::testing_support {

class MemoryStore : public KeyValueStore {
public:
    int get_int(std::string_view key, int fallback) const override {
        auto it = m_values.find(std::string(key));
        return it == m_values.end() ? fallback : it->second;
    }
    bool has_key(std::string_view key) const override {
        return m_values.contains(std::string(key));
    }
    void set_int(std::string_view key, int value) override { m_values[std::string(key)] = value; }
    void flush() override {}

private:
    std::map<std::string, int> m_values;
};

struct TestWorld {
    explicit TestWorld(const ScriptRegistry& scripts, SceneSource* scenes = nullptr)
        : world(log, store, backend, scripts, scenes, ads) {}
    std::ostringstream out;
    StreamLog log{out};
    MemoryStore store;
    HeadlessBackend backend;
    SimulatedAdNetworks ads;
    World world;
};

// A content folder of its own for one test, named "content" so messages read as
// they do for the game's own; it starts with the good fixture's pictures and sounds.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("crumb-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(m_dir);
        root = m_dir / "content";
        const std::filesystem::path good = std::filesystem::path(CRUMB_TEST_DATA) / "content/good";
        for (const char* folder : {"scenes", "templates", "settings"})
            std::filesystem::create_directories(root / folder);
        std::filesystem::copy(good / "pictures", root / "pictures");
        std::filesystem::copy(good / "sounds", root / "sounds");
    }
    ~TempContent() { std::filesystem::remove_all(m_dir); }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void write(const std::string& inside, const std::string& text) const {
        std::ofstream(root / inside, std::ios::binary) << text;
    }

    std::filesystem::path root;

private:
    std::filesystem::path m_dir;
};

}  // namespace crumb::testing_support
