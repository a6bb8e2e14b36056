/*
 * Static one-line accessors that read or write single private fields of components, game objects,
 * transforms and scripts. They check nothing and tell the World nothing, so the caller has to keep
 * related state in step.
 */
#pragma once
// The engine's way into the private state of platform objects. Game code never
// includes this header.

#include "platform/components.hpp"
#include "platform/game_object.hpp"
#include "platform/script.hpp"

namespace crumb {

class EngineAccess {
public:
    static void set_owner(Component& c, GameObject* o) { c.m_owner = o; }
    static void set_id(Component& c, ComponentId id) { c.m_id = id; }
    static void mark_removed(Component& c) { c.m_removed = true; }
    static void mark_destroyed(GameObject& o) { o.m_destroyed = true; }
    static bool persistent(const GameObject& o) { return o.m_persistent; }
    static void set_persistent(GameObject& o, bool p) { o.m_persistent = p; }
    static std::vector<std::unique_ptr<Component>>& components(GameObject& o) {
        return o.m_components;
    }
    static std::vector<GameObject*>& children(Transform& t) { return t.m_children; }
    // Writes the parent pointer alone. Unlike Transform::set_parent it leaves both children lists,
    // the local values and the cached matrix as they are, and does not look for cycles.
    static void set_parent_raw(Transform& t, GameObject* p) { t.m_parent = p; }
    static bool& awoken(Script& s) { return s.m_awoken; }
    static bool& started(Script& s) { return s.m_started; }
    static bool update_unused(const Script& s) { return s.m_update_unused; }
    static void set_moves_watched(GameObject& o) { o.m_moves_watched = true; }
    static void set_playing(AudioSource& a, bool p) { a.m_playing = p; }
    static void set_playing(ParticleSystem& p, bool on) { p.m_playing = on; }
};

}  // namespace crumb
