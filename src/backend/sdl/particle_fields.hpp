#pragma once
// Every particle system's emitter, by component id: the backend hears of play and
// stop, the renderer brings them up to the world's clock before drawing. Their
// randomness is their own, apart from the world's seeded generator, so drawing
// never changes what a seeded headless run does.

#include <random>
#include <unordered_map>
#include <unordered_set>

#include "backend/sdl/particle_emitter.hpp"
#include "platform/components.hpp"

namespace crumb::sdl {

class ParticleFields {
public:
    explicit ParticleFields(unsigned seed = 7) : m_random(seed) {}

    // The engine played or stopped a system (Backend::particles).
    void notify(const ParticleSystem& system, bool playing);
    // Brings a system's emitter up to `now`; null when it has never played.
    const ParticleEmitter* advance(const ParticleSystem& system, double now);
    // Drops the emitters of systems that are gone or switched off.
    void keep_only(const std::unordered_set<ComponentId>& live);
    std::size_t size() const { return m_emitters.size(); }

private:
    std::unordered_map<ComponentId, ParticleEmitter> m_emitters;
    std::mt19937 m_random;
};

}  // namespace crumb::sdl
