#pragma once
// The particles of one particle system, simulated here rather than in the engine:
// the engine only knows whether a system plays. Particles live in world space, so
// an emitter that moves leaves its older particles behind.

#include <limits>
#include <random>
#include <vector>

#include "platform/components.hpp"
#include "platform/math.hpp"

namespace crumb::sdl {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    float rotation = 0;  // degrees, for pictures
    float spin = 0;      // degrees per second
};

// What the simulation reads of a particle system; copied each frame because the
// component may change, and may go, between frames.
struct EmitterSettings {
    float duration = 1;
    bool looping = false;
    float rate = 30;
    int burst = 0;
    float lifetime = 1;
    float speed = 2;
    float size = 0.2f;
    float spread = 360;
    float direction = 90;
    float gravity = 0;

    // The system's settings, kept within ParticleLimits.
    static EmitterSettings of(const ParticleSystem& system);
    // Seconds from one burst of a looping system to the next.
    double burst_interval() const;
};

class ParticleEmitter {
public:
    static constexpr double kStep = 1.0 / 60;  // longest simulation step
    static constexpr std::size_t kMaxParticles = ParticleLimits::kMaxLive;

    // Starts (or restarts) emission at `now`: the burst, then `rate` for `duration`,
    // cycle after cycle when looping. Call advance_to(now) first.
    void play(double now, const EmitterSettings& s);
    // Ends emission; the particles already out live their lives.
    void stop(double now);

    // Simulates up to `now`; particles born meanwhile start at `origin`.
    void advance_to(double now, Vec2 origin, const EmitterSettings& s, std::mt19937& random);

    const std::vector<Particle>& particles() const { return m_particles; }
    bool emitting(double t) const { return t >= m_emit_start && t < m_emit_end; }
    // Nothing left to emit and nothing alive: the emitter can be dropped.
    bool idle(double now) const;

    // Alpha of a particle's start colour at its age: full, then fading out.
    static float fade(const Particle& p);
    // Drawn size at its age: it shrinks a little towards the end.
    static float drawn_size(const Particle& p);

private:
    void emit_bursts_due(Vec2 origin, const EmitterSettings& s, std::mt19937& random);
    void spawn(Vec2 origin, float age, const EmitterSettings& s, std::mt19937& random);
    // Moves the next burst on by `cycles` cycles (one at least).
    void schedule_next_burst(const EmitterSettings& s, double cycles = 1);

    static constexpr double kNever = std::numeric_limits<double>::infinity();
    std::vector<Particle> m_particles;
    double m_time = 0;  // simulated up to here
    bool m_clock_set = false;
    double m_emit_start = kNever;
    double m_emit_end = -kNever;
    double m_next_burst = kNever;
    double m_carry = 0;     // the fraction of a particle the rate owes
    int m_step_budget = 0;  // spawns left in this simulation step
};

}  // namespace crumb::sdl
