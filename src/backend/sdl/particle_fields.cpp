/*
 * Keeps an emitter per particle system and feeds it position, settings and time. notify creates
 * emitters and starts or stops them, advance moves on those that exist, and all draw from one
 * random generator.
 */
#include "backend/sdl/particle_fields.hpp"

#include "platform/context.hpp"
#include "platform/game_object.hpp"

namespace crumb::sdl {

namespace {
Vec2 origin_of(const ParticleSystem& system) {
    Vec3 p = system.transform().position();
    return {p.x, p.y};
}
}  // namespace

void ParticleFields::notify(const ParticleSystem& system, bool playing) {
    const double now = system.game_object().ctx().time();
    const EmitterSettings settings = EmitterSettings::of(system);
    ParticleEmitter& e = m_emitters[system.id()];
    // Time up to now is simulated under the old emission window before play overwrites it.
    e.advance_to(now, origin_of(system), settings, m_random);
    if (playing)
        e.play(now, settings);
    else
        e.stop(now);
}

// The pointer holds until keep_only drops that emitter; adding others does not move it.
const ParticleEmitter* ParticleFields::advance(const ParticleSystem& system, double now) {
    auto it = m_emitters.find(system.id());
    if (it == m_emitters.end()) return nullptr;
    it->second.advance_to(now, origin_of(system), EmitterSettings::of(system), m_random);
    return &it->second;
}

void ParticleFields::keep_only(const std::unordered_set<ComponentId>& live) {
    std::erase_if(m_emitters, [&](const auto& kv) { return !live.contains(kv.first); });
}

}  // namespace crumb::sdl
