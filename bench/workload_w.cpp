/*
 * Builds a world of sprites, tweens and trigger tiles on the headless backend and measures how
 * long the engine takes to step it. The constructor fills the world and starts the tweens, frame()
 * advances it by a sixtieth of a second and adds the time spent, and result() turns the totals
 * into an average. The scripts hold no reference to their Workload: they draw random numbers and
 * count through g_shared, which the constructor points into its own Impl and the destructor
 * clears.
 */
#include "workload_w.hpp"

#include <chrono>
#include <random>
#include <sstream>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/file_store.hpp"
#include "platform/components.hpp"

namespace crumb::bench {

namespace {

constexpr float kWidth = 50, kHeight = 30;

struct Shared {
    std::mt19937 random;
    long enters = 0;
    long restarts = 0;
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
};

Shared* g_shared = nullptr;  // one workload at a time

// Starts a fresh tween each time the previous one completes.
class Wanderer : public ScriptOf<Wanderer> {
public:
    static constexpr const char* kClassName = "Wanderer";
    static void describe(ScriptTable<Wanderer>& t) { t.method("Again", &Wanderer::Again); }
    // The first tween passes false, so restarts counts completions alone. The target's x and y are
    // drawn in that order because braces evaluate left to right, and the duration after them;
    // another order would change the run a given seed produces.
    void go(bool restart) {
        if (restart) ++g_shared->restarts;
        Vec3 target{g_shared->uniform(0, kWidth), g_shared->uniform(0, kHeight), 0};
        ctx().tweens().move_to(
            game_object(),
            TweenArgs::Hash("position", target, "time", g_shared->uniform(1, 3), "easetype",
                            EaseType::easeInOutBounce, "oncomplete", "Again"));
    }
    void Again() { go(true); }
};

// Sweeps diagonally across the grid and back every 10 s, counting contacts.
class Sweeper : public ScriptOf<Sweeper> {
public:
    static constexpr const char* kClassName = "Sweeper";
    static void describe(ScriptTable<Sweeper>&) {}
    void update() override {
        double t = ctx().time();
        // The fraction of the ten-second period is doubled, then folded back above 1. At t = 12 s
        // is 0.4, so x is 20.1; at t = 17 it is 1.4, folded to 0.6.
        double s = (t / 10 - static_cast<long>(t / 10)) * 2;
        if (s > 1) s = 2 - s;
        transform().set_position(
            {static_cast<float>(0.5 + 49 * s), static_cast<float>(0.5 + 29 * s), 0});
    }
    void on_trigger_enter(Collider&) override { ++g_shared->enters; }
};

}  // namespace

struct Workload::Impl {
    std::ostringstream sink;
    StreamLog log{sink};
    MemoryStore store;
    HeadlessBackend backend;
    ScriptRegistry registry;
    Shared shared;
    SimulatedAdNetworks ads;
    std::unique_ptr<World> world;
    int frames = 0;
    double seconds = 0;
};

Workload::Workload(std::uint32_t seed) : m(std::make_unique<Impl>()) {
    m->shared.random.seed(seed);
    // Must come before the first go(), which reads the pointer.
    g_shared = &m->shared;
    m->world = std::make_unique<World>(m->log, m->store, m->backend, m->registry, nullptr, m->ads);
    World& w = *m->world;
    std::vector<Wanderer*> wanderers;
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = w.create_object("sprite " + std::to_string(i));
        o.transform().set_position(
            {m->shared.uniform(0, kWidth), m->shared.uniform(0, kHeight), 0});
        o.add<SpriteRenderer>();
        if (i < 500) wanderers.push_back(w.add_script<Wanderer>(o));
    }
    for (int i = 0; i < 50; ++i) {
        for (int j = 0; j < 30; ++j) {
            GameObject& tile = w.create_object("tile");
            // Centres lie half a unit in, from 0.5 to 49.5 across, so the sweeper's path starts
            // and turns on the centres of corner tiles.
            tile.transform().set_position({i + 0.5f, j + 0.5f, 0});
            auto* box = tile.add<BoxCollider>();
            box->size = {0.4f, 0.4f};
            box->is_trigger = true;
        }
    }
    GameObject& mover = w.create_object("mover");
    mover.transform().set_position({0.5f, 0.5f, 0});
    mover.add<BoxCollider>()->size = {1, 1};
    w.add_script<Sweeper>(mover);
    // Started only after the loop above has drawn all the positions, which keeps position draws
    // ahead of tween draws in the random sequence.
    for (Wanderer* wd : wanderers) wd->go(false);
}

Workload::~Workload() {
    // The world goes while g_shared is still set, so a script that runs during teardown does not
    // meet a null pointer.
    m->world.reset();
    g_shared = nullptr;
}

void Workload::frame() {
    auto t0 = std::chrono::steady_clock::now();
    m->world->step(1.0 / 60);
    m->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++m->frames;
}

void Workload::set_profile(FrameProfile* profile) {
    m->world->set_profile(profile);
}

int Workload::frames_run() const {
    return m->frames;
}

WorkloadResult Workload::result() const {
    WorkloadResult r;
    r.frames = m->frames;
    r.ms_per_frame = m->frames ? m->seconds * 1000 / m->frames : 0;
    r.enters = m->shared.enters;
    r.restarts = m->shared.restarts;
    return r;
}

WorkloadResult run_workload_w(int frames) {
    Workload w;
    for (int i = 0; i < frames; ++i) w.frame();
    return w.result();
}

}  // namespace crumb::bench
