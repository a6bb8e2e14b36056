// Particle systems: the backend simulates what the engine only starts and stops.
// Bursts and streams, lifetimes, gravity and direction; drawn in their start
// colour; and none of it touches the world's seeded randomness.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "backend/sdl/particle_emitter.hpp"
#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

using sdl::EmitterSettings;
using sdl::ParticleEmitter;

EmitterSettings settings(int burst, float rate, float duration = 1, bool looping = false) {
    EmitterSettings s;
    s.burst = burst;
    s.rate = rate;
    s.duration = duration;
    s.looping = looping;
    s.lifetime = 1;
    return s;
}

struct Emitter {
    explicit Emitter(EmitterSettings settings, Vec2 at = {}) : s(settings), origin(at) {}
    ParticleEmitter e;
    std::mt19937 random{3};
    EmitterSettings s;
    Vec2 origin;
    void play(double t) {
        e.advance_to(t, origin, s, random);
        e.play(t, s);
    }
    void to(double t) { e.advance_to(t, origin, s, random); }
    std::size_t alive() const { return e.particles().size(); }
};

struct CountCase {
    const char* name;
    EmitterSettings s;
    double until;
    std::size_t low, high;  // particles alive then
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ParticleCount, AliveParticlesMatchBurstRateAndLifetime) {
    const CountCase& c = GetParam();
    Emitter em(c.s);
    em.play(10);
    em.to(10 + c.until);
    EXPECT_GE(em.alive(), c.low) << c.name;
    EXPECT_LE(em.alive(), c.high) << c.name;
}

EmitterSettings long_lived(EmitterSettings s, float lifetime) {
    s.lifetime = lifetime;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleCount,
    ::testing::Values(
        // The burst is out at once, in the very frame of the play.
        CountCase{"a burst at once", settings(25, 0), 0, 25, 25},
        // Lifetimes vary between 80 % and 100 % of the setting.
        CountCase{"a burst half-way through its life", settings(25, 0), 0.5, 25, 25},
        CountCase{"a burst after its life", settings(25, 0), 1.01, 0, 0},
        // 40 a second for 0.5 s, none dead yet.
        CountCase{"a stream so far", long_lived(settings(0, 40, 2), 5), 0.5, 19, 21},
        // The stream stops after its duration; the rest live on.
        CountCase{"a stream after its duration", long_lived(settings(0, 40, 1), 5), 3, 39, 41},
        // A long stream: only the last lifetime's worth are alive.
        CountCase{"a steady stream", settings(0, 50, 100), 20, 40, 50},
        // Looping bursts every cycle of 0.5 s; each lives up to 1 s.
        CountCase{"looping bursts", settings(10, 0, 0.5f, true), 2.1, 19, 30}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ParticleEmitter, StopEndsEmissionButLetsParticlesLive) {
    Emitter em(long_lived(settings(0, 100, 10, true), 3));
    em.play(0);
    em.to(1);
    const std::size_t before = em.alive();
    EXPECT_GT(before, 90u);
    em.e.stop(1);
    em.to(2);
    EXPECT_EQ(em.alive(), before);  // none new, none dead yet
    em.to(4.1);
    EXPECT_EQ(em.alive(), 0u);
    EXPECT_TRUE(em.e.idle(4.1));
}

TEST(ParticleEmitter, DirectionSpreadAndGravityShapeTheMotion) {
    EmitterSettings s = settings(40, 0);
    s.spread = 0;
    s.direction = 0;  // to the right
    s.speed = 2;
    Emitter right(s, {1, 1});
    right.play(0);
    right.to(0.5);
    for (const auto& p : right.e.particles()) {
        EXPECT_GT(p.position.x, 1.4f);  // at least 55 % of the speed
        EXPECT_NEAR(p.position.y, 1, 1e-4);
    }
    s.direction = 90;
    s.gravity = 20;  // strong enough to bring every particle below its start
    Emitter thrown(s);
    thrown.play(0);
    thrown.to(0.5);
    for (const auto& p : thrown.e.particles()) {
        EXPECT_LT(p.position.y, 0);
        EXPECT_LT(p.velocity.y, 0);
    }
}

TEST(ParticleEmitter, ParticlesFadeOutTowardsTheEndOfTheirLife) {
    sdl::Particle p;
    p.lifetime = 1;
    p.age = 0.1f;
    EXPECT_FLOAT_EQ(ParticleEmitter::fade(p), 1);
    p.age = 0.8f;
    EXPECT_NEAR(ParticleEmitter::fade(p), 0.5f, 1e-4);
    p.age = 1;
    EXPECT_FLOAT_EQ(ParticleEmitter::fade(p), 0);
}

TEST(ParticleEmitter, ALongGapCostsNoMoreThanALifetime) {
    // Catching up 1000 s of a looping stream simulates only its last second.
    Emitter em(settings(5, 30, 1, true));
    em.play(0);
    em.to(1000);
    EXPECT_GT(em.alive(), 20u);
    EXPECT_LT(em.alive(), 40u);
    for (const auto& p : em.e.particles()) EXPECT_LE(p.age, p.lifetime);
}

TEST(ParticleDrawing, ABurstShowsInItsStartColourAtTheSystem) {
    RenderFixture f;
    GameObject& o = f.world.create_object("sparkles");
    o.transform().set_position({2, -1, 0});
    auto* ps = o.add<ParticleSystem>();
    ps->start_color = {0, 1, 0, 1};
    ps->burst = 60;
    ps->rate = 0;
    ps->speed = 0.01f;  // they stay where they are born
    ps->size = 0.6f;
    ps->lifetime = 5;
    ps->play();
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(f.at_world(*frame, {2, -1, 0}).near(kGreen, 30)) << f.at_world(*frame, {2, -1, 0});
    EXPECT_EQ(f.at_world(*frame, {-2, 1, 0}), kBlack);
    // Stopped and past their lifetime, they are gone.
    ps->stop();
    f.world.step(6);
    frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_world(*frame, {2, -1, 0}), kBlack);
}

TEST(ParticleDrawing, DrawingLeavesTheWorldsRandomNumbersAlone) {
    // The same seed gives the same numbers whether or not particles are drawn.
    auto numbers = [](bool draw) {
        RenderFixture f;
        GameObject& o = f.world.create_object("stream");
        auto* ps = o.add<ParticleSystem>();
        ps->looping = true;
        ps->play();
        std::vector<float> out;
        for (int i = 0; i < 10; ++i) {
            f.world.step(1.0 / 60);
            if (draw) f.backend.draw_frame(f.world);
            out.push_back(f.world.random_value());
        }
        return out;
    };
    EXPECT_EQ(numbers(true), numbers(false));
}

TEST(ParticleDrawing, ExtremeSettingsDrawOverTimeWithinTheLimits) {
    // Each froze the window or slowed it to a few frames a second: a rate whose owed
    // fraction no longer changes, a looping burst with no cycle to speak of, bursts
    // of billions. Scripts may set any number; what is drawn keeps to the limits.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float rate, duration, lifetime, speed, size;
        int burst;
        bool looping;
    };
    const Case cases[] = {
        {"rate 1e30", 1e30f, 1, 1, 2, 0.2f, 0, true},
        {"rate 1e10", 1e10f, 1, 1, 2, 0.2f, 0, true},
        {"a looping burst every 1e-30 s", 0, 1e-30f, 1, 2, 0.2f, 50, true},
        {"a burst of 2147483647", 0, 1, 1, 2, 0.2f, 2147483647, true},
        {"not numbers", nan, nan, nan, nan, nan, 10, true},
        {"infinities", inf, inf, inf, inf, inf, 10, true},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        GameObject& o = f.world.create_object("storm");
        auto* ps = o.add<ParticleSystem>();
        ps->rate = c.rate;
        ps->duration = c.duration;
        ps->lifetime = c.lifetime;
        ps->speed = c.speed;
        ps->size = c.size;
        ps->burst = c.burst;
        ps->looping = c.looping;
        ps->play();
        std::size_t most = 0;
        for (int frame = 0; frame < 40; ++frame) {
            f.world.step(1.0 / 60);
            f.backend.draw_frame(f.world);
            const sdl::ParticleEmitter* e =
                f.backend.particle_fields().advance(*ps, f.world.time());
            ASSERT_NE(e, nullptr) << c.name;
            most = std::max(most, e->particles().size());
            for (const auto& p : e->particles())
                ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.size)) << c.name;
        }
        EXPECT_LE(most, static_cast<std::size_t>(ParticleLimits::kMaxLive)) << c.name;
    }
    // A burst never comes more often than its floor, however short the cycle.
    Emitter em(settings(10, 0, 1e-30f, true));
    em.play(0);
    em.to(1);
    EXPECT_LE(em.alive(), static_cast<std::size_t>(10 / ParticleLimits::kMinBurstInterval + 10));
    // Nor does one step bring more than its share of new particles.
    Emitter flood(settings(0, 1e9f, 1, true));
    flood.play(0);
    flood.to(1.0 / 60);
    EXPECT_LE(flood.alive(), static_cast<std::size_t>(ParticleLimits::kMaxSpawnsPerStep));
}

}  // namespace
}  // namespace crumb::testing
