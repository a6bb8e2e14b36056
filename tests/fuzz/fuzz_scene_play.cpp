// libFuzzer target: a scene file (or a template) that loads is played, headless
// with offscreen drawing, for a bounded number of frames, the pointer pressing,
// dragging and tapping at a few points and every particle system set off. Every frame must end
// within kFrameSeconds and allocate at most kFrameBytes; one that does not is a finding, as is a
// crash. A frame that never ends is left to libFuzzer's -timeout.

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/runner/headless_runner.hpp"
#include "backend/sdl/sdl_backend.hpp"
#include "engine/content/content_error.hpp"
#include "engine/content/content_store.hpp"
#include "engine/content/json_reader.hpp"
#include "engine/content/scene_loader.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/file_store.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/register_scripts.hpp"

namespace {

constexpr double kFrameSeconds = 2.0;            // under the sanitizers, on a busy machine
constexpr std::size_t kFrameBytes = 256u << 20;  // allocated within one frame
constexpr int kFrames = 90;                      // 1.5 s of the game at 60 fps
// An input whose frames each keep to the bound but together pass this stops there:
// libFuzzer's -timeout (10 s) is for a frame that never ends, and 90 heavy frames
// within the bound (big particles filled by the software renderer, say) are not one.
constexpr double kInputSeconds = 5.0;
constexpr int kWidth = 480, kHeight = 320;  // small: every input rasterises afresh
constexpr const char* kFuzzScene = "Fuzz";

// Bytes allocated while a frame runs, from every thread (pictures are rasterised
// on several).
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocated{0};
void on_malloc(const volatile void*, std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocated.fetch_add(size, std::memory_order_relaxed);
}
void on_free(const volatile void*) {}

// The fuzzed file is the scene "Fuzz"; a scene or template it opens or makes by
// name comes from the shipped content.
class FuzzScenes final : public crumb::SceneSource {
public:
    FuzzScenes(crumb::ContentStore& content, const crumb::content::Document& doc)
        : m_content(content), m_doc(doc) {}
    bool has_scene(std::string_view name) const override {
        return name == kFuzzScene || m_content.has_scene(name);
    }
    void build_scene(crumb::World& world, std::string_view name) override {
        if (name != kFuzzScene) return m_content.build_scene(world, name);
        // A template's file is one object: it is played as a scene of that object.
        const auto& root = m_doc.root();
        if (root.is_object() && !root.find("objects"))
            crumb::SceneLoader(m_content, world, m_doc).build_template(kFuzzScene, nullptr);
        else
            crumb::SceneLoader(m_content, world, m_doc).build_scene();
    }
    crumb::GameObject* build_template(crumb::World& world, std::string_view name,
                                      crumb::GameObject* parent) override {
        return m_content.build_template(world, name, parent);
    }
    std::string setting(std::string_view key) const override { return m_content.setting(key); }

private:
    crumb::ContentStore& m_content;
    const crumb::content::Document& m_doc;
};

struct Rig {
    Rig() : content(CRUMB_DEFAULT_CONTENT) {
        register_game_scripts(scripts);
        __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
    }
    crumb::ScriptRegistry scripts;
    crumb::ContentStore content;
    std::ostringstream sink;
    crumb::StreamLog log{sink};
};

[[noreturn]] void finding(int frame, const char* what) {
    std::fprintf(stderr, "==scene_play== frame %d %s\n", frame, what);
    std::fflush(stderr);
    std::abort();
}

// Where the pointer goes in frame i: a press and a drag across the middle, taps
// at the corners' quarter points, the last frames at rest.
void move_pointer(crumb::HeadlessRunner& runner, int i) {
    const float w = kWidth, h = kHeight;
    if (i == 5)
        runner.press_at({w * 0.5f, h * 0.5f});
    else if (i > 5 && i < 25)
        runner.move_to({w * (0.5f - 0.02f * (i - 5)), h * 0.5f});
    else if (i == 25)
        runner.release_pointer();
    else if (i >= 30 && i < 70 && i % 10 == 0)
        runner.press_at({w * (i % 20 ? 0.25f : 0.75f), h * (i < 50 ? 0.25f : 0.75f)});
    else if (i >= 30 && i < 70 && i % 10 == 1)
        runner.release_pointer();
    else
        runner.next_frame();
}

// The scene's particle systems, played once its scripts have started, as scripts
// play them at a step's end: settings of every system matter, not only of those
// the pointer's few points happen to set off.
void play_particle_systems(crumb::World& world) {
    for (crumb::GameObject* o : world.objects())
        for (const auto& c : o->components())
            if (c->kind() == crumb::ComponentKind::ParticleSystem && !c->is_removed()) {
                auto& p = static_cast<crumb::ParticleSystem&>(*c);
                if (!p.is_playing()) p.play();
            }
}

// Numbers an engine gets wrong: zero, tiny, huge, negative, at the ends of a float
// and an int.
constexpr const char* kEdgeNumbers[] = {"0",    "-1",    "1e-30",      "1e-12",       "0.000001",
                                        "1e6",  "1e9",   "1e12",       "1e30",        "3e38",
                                        "-1e9", "-3e38", "2147483647", "-2147483648", "4294967296"};

// Where a number starts and ends in a text, if one starts at `i`.
std::size_t number_end(const std::uint8_t* data, std::size_t size, std::size_t i) {
    const auto digit = [&](std::size_t k) { return k < size && data[k] >= '0' && data[k] <= '9'; };
    if (!(digit(i) || (data[i] == '-' && digit(i + 1)))) return i;
    if (i > 0 && (std::isalnum(data[i - 1]) || data[i - 1] == '.')) return i;  // inside a word
    std::size_t k = i + 1;
    while (k < size && (digit(k) || std::strchr(".eE+-", data[k]))) ++k;
    return k;
}

}  // namespace

// Half the mutations put an edge number in place of one of the file's numbers, so
// that a value out of range reaches the loader whole rather than needing a run of
// byte changes that each keep the file readable; the rest are libFuzzer's own.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
    std::minstd_rand random(seed);
    if (size > 0 && random() % 2 == 0) {
        std::vector<std::pair<std::size_t, std::size_t>> numbers;
        for (std::size_t i = 0; i < size;) {
            const std::size_t end = number_end(data, size, i);
            if (end > i) numbers.emplace_back(i, end);
            i = end > i ? end : i + 1;
        }
        if (!numbers.empty()) {
            const auto [from, to] = numbers[random() % numbers.size()];
            const std::string_view edge = kEdgeNumbers[random() % std::size(kEdgeNumbers)];
            if (size - (to - from) + edge.size() <= max_size) {
                std::memmove(data + from + edge.size(), data + to, size - to);
                std::memcpy(data + from, edge.data(), edge.size());
                return size - (to - from) + edge.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, max_size);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig rig;
    rig.sink.str({});
    // The game's process-wide state starts afresh for each input, as in a new run.
    GameManager::reset_for_new_run();
    LoadingScene::SceneNumber = 0;

    const auto input_start = std::chrono::steady_clock::now();
    std::unique_ptr<crumb::content::Document> doc;
    try {
        doc = std::make_unique<crumb::content::Document>(
            std::string(reinterpret_cast<const char*>(data), size), "content/scenes/Fuzz.json");
    } catch (const crumb::ContentError&) {
        return 0;
    }
    // A backend of its own per input: no picture, particle or sound state carries over.
    crumb::sdl::SdlBackendConfig config;
    config.offscreen = true;
    config.sound = false;
    config.width = kWidth;
    config.height = kHeight;
    crumb::sdl::SdlBackend backend(config);
    crumb::MemoryStore store;
    FuzzScenes scenes(rig.content, *doc);
    crumb::SimulatedAdNetworks ads;
    backend.show_ads(&ads);
    crumb::World world(rig.log, store, backend, rig.scripts, &scenes, ads);
    if (!world.open_scene(kFuzzScene) || !world.fatal_error().empty()) {
        if (std::getenv("FUZZ_SCENE_PLAY_LOG")) std::fputs(rig.sink.str().c_str(), stderr);
        return 0;  // refused: the loader's target's concern
    }

    crumb::HeadlessRunner runner(world, 60);
    for (int i = 0; i < kFrames; ++i) {
        allocated = 0;
        counting = true;
        const auto start = std::chrono::steady_clock::now();
        move_pointer(runner, i);
        if (i == 1) play_particle_systems(world);
        if (world.quit_requested() || !world.fatal_error().empty()) break;
        backend.draw_frame(world);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        counting = false;
        if (took.count() > kFrameSeconds) finding(i, "took longer than the bound");
        if (allocated > kFrameBytes) finding(i, "allocated more than the bound");
        const std::chrono::duration<double> so_far = std::chrono::steady_clock::now() - input_start;
        if (so_far.count() > kInputSeconds) break;
    }
    counting = false;
    // To see what an input did: FUZZ_SCENE_PLAY_LOG=1 build-fuzz/fuzz_scene_play FILE
    if (std::getenv("FUZZ_SCENE_PLAY_LOG")) std::fputs(rig.sink.str().c_str(), stderr);
    return 0;
}
