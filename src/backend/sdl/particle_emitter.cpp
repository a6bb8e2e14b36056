/*
 * Simulates one emitter's particles on a clock of its own. play opens a time window for emission
 * and advance_to brings the clock up to the caller's time in steps of at most kStep, each step
 * moving and ageing the particles, dropping the dead, then adding those owed by the rate and by
 * bursts. Settings pass through EmitterSettings::of first, whose limits keep the divisions and
 * loops here bounded.
 */
#include "backend/sdl/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/random/random_ranges.hpp"

namespace crumb::sdl {

namespace {
using Limit = ParticleLimits;

// A script may set any float; what is drawn keeps to the limits, and a value that
// is not a number falls back to `fallback`.
float within(float v, float lo, float hi, float fallback) {
    // The test for NaN is needed because std::clamp would pass NaN through; infinities are clamped
    // to the limits.
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}
}  // namespace

EmitterSettings EmitterSettings::of(const ParticleSystem& p) {
    EmitterSettings s;
    s.duration = within(p.duration, 0, Limit::kMaxDuration, 0);
    s.looping = p.looping;
    s.rate = within(p.rate, 0, Limit::kMaxRate, 0);
    s.burst = std::clamp(p.burst, 0, Limit::kMaxBurst);
    s.lifetime = within(p.lifetime, 0.01f, Limit::kMaxLifetime, 1);
    s.speed = within(p.speed, -Limit::kMaxSpeed, Limit::kMaxSpeed, 0);
    s.size = within(p.size, 0, Limit::kMaxSize, 0);
    s.spread = within(p.spread, 0, 360, 0);
    s.direction = within(p.direction, -Limit::kMaxDirection, Limit::kMaxDirection, 90);
    s.gravity = within(p.gravity, -Limit::kMaxGravity, Limit::kMaxGravity, 0);
    return s;
}

// The lower bound keeps a looping system of zero duration from bursting endlessly at one instant.
double EmitterSettings::burst_interval() const {
    return std::max(static_cast<double>(duration), static_cast<double>(Limit::kMinBurstInterval));
}

// Particles still alive from an earlier play are kept; only the emission window, the burst time
// and the fraction owed start afresh.
void ParticleEmitter::play(double now, const EmitterSettings& s) {
    if (!m_clock_set) {
        m_time = now;
        m_clock_set = true;
    }
    m_emit_start = now;
    m_emit_end = s.looping ? kNever : now + s.duration;
    m_next_burst = s.burst > 0 ? now : kNever;
    m_carry = 0;
}

// Living particles fade out by themselves, and the min keeps a late stop from lengthening the
// window.
void ParticleEmitter::stop(double now) {
    m_emit_end = std::min(m_emit_end, now);
    m_next_burst = kNever;
}

bool ParticleEmitter::idle(double now) const {
    return m_particles.empty() && m_next_burst == kNever && now >= m_emit_end;
}

void ParticleEmitter::schedule_next_burst(const EmitterSettings& s, double cycles) {
    // A looping system bursts again at the start of every cycle; a cycle is never
    // so short that the bursts would come faster than they can be drawn.
    if (s.looping) {
        m_next_burst += s.burst_interval() * std::max(1.0, cycles);
        if (m_next_burst >= m_emit_end) m_next_burst = kNever;
    } else {
        m_next_burst = kNever;
    }
}

void ParticleEmitter::emit_bursts_due(Vec2 origin, const EmitterSettings& s, std::mt19937& random) {
    while (m_next_burst <= m_time) {
        float age = static_cast<float>(m_time - m_next_burst);
        const int room = static_cast<int>(kMaxParticles - m_particles.size());
        // A burst that does not fit the free room or the step's budget is cut short, not
        // postponed.
        const int n = std::min({s.burst, room, m_step_budget});
        for (int i = 0; i < n; ++i) spawn(origin, age, s, random);
        m_step_budget -= n;
        schedule_next_burst(s);
    }
}

void ParticleEmitter::spawn(Vec2 origin, float age, const EmitterSettings& s,
                            std::mt19937& random) {
    if (m_particles.size() >= kMaxParticles) return;
    // The order of the random draws below decides what a given generator state produces.
    Particle p;
    // With direction 90 and spread 90, a draw of 0 gives 45 degrees and a draw of 0.5 gives 90.
    float angle = (s.direction + (random_unit(random) - 0.5f) * s.spread) * kDegToRad;
    // Some variety in speed and size keeps a burst from looking like a ring.
    float speed = s.speed * (0.55f + 0.45f * random_unit(random));
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = s.lifetime * (0.8f + 0.2f * random_unit(random));
    p.size = s.size * (0.75f + 0.5f * random_unit(random));
    p.rotation = 360 * random_unit(random);
    p.spin = (random_unit(random) - 0.5f) * 360;
    p.age = std::min(age, p.lifetime);
    // Catches up the time since birth as a single step: upward speed 5, gravity 10 and age 0.1
    // give speed 4 and a rise of 0.4.
    p.velocity.y -= s.gravity * p.age;
    p.position = {origin.x + p.velocity.x * p.age, origin.y + p.velocity.y * p.age};
    m_particles.push_back(p);
}

void ParticleEmitter::advance_to(double now, Vec2 origin, const EmitterSettings& s,
                                 std::mt19937& random) {
    if (!m_clock_set) {
        m_time = now;
        m_clock_set = true;
    }
    // The clock never runs backwards; an equal time goes on, so a burst due right now still
    // appears.
    if (now < m_time) return;
    // After a long gap only the last lifetime matters: older particles are gone.
    const double horizon = now - s.lifetime - kStep;
    if (m_time < horizon) {
        m_particles.clear();
        m_carry = 0;
        // Jumps over the missed bursts: with the horizon at 10, a burst due at 3 and an interval
        // of 2, floor(3.5) + 1 = 4 cycles lead to 11.
        if (m_next_burst < horizon)
            schedule_next_burst(s, std::floor((horizon - m_next_burst) / s.burst_interval()) + 1);
        m_time = horizon;
    }
    m_step_budget = Limit::kMaxSpawnsPerStep;
    emit_bursts_due(origin, s, random);
    while (m_time < now) {
        const double from = m_time;
        const double to = std::min(now, m_time + kStep);
        // The rate spends from this budget first, and a burst at the step's end gets what is left.
        m_step_budget = Limit::kMaxSpawnsPerStep;
        const float h = static_cast<float>(to - from);
        // Old particles move before new ones are added, since spawn already ages the new ones up
        // to the step's end.
        for (Particle& p : m_particles) {
            p.age += h;
            p.velocity.y -= s.gravity * h;
            p.position.x += p.velocity.x * h;
            p.position.y += p.velocity.y * h;
            p.rotation += p.spin * h;
        }
        std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

        const double open = std::max(from, m_emit_start);
        const double close = std::min(to, m_emit_end);
        // Fractions carry over: rate 30 over 0.02 s owes 0.6, so the first step spawns none and
        // the second, at 1.2, spawns one and keeps 0.2.
        if (close > open && s.rate > 0) {
            // What a step may owe is capped: a rate beyond drawing loses the rest.
            m_carry = std::min(m_carry + s.rate * (close - open),
                               static_cast<double>(Limit::kMaxSpawnsPerStep));
            while (m_carry >= 1 && m_step_budget > 0) {
                m_carry -= 1;
                --m_step_budget;
                // Random birth moments within the open part of the step keep particles from
                // appearing in clumps.
                double born = open + (close - open) * random_unit_double(random);
                spawn(origin, static_cast<float>(to - born), s, random);
            }
        }
        m_time = to;
        emit_bursts_due(origin, s, random);
    }
}

float ParticleEmitter::fade(const Particle& p) {
    // Opaque until 40% of the life is left: with lifetime 2, full at age 1.2 and half at 1.6.
    float left = 1 - p.age / p.lifetime;
    return std::clamp(left / 0.4f, 0.0f, 1.0f);
}

float ParticleEmitter::drawn_size(const Particle& p) {
    // Shrinks evenly to 65% at the end of life: size 20 is 16.5 halfway and 13 at last.
    return p.size * (1 - 0.35f * std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace crumb::sdl
