/*
 * Takes new components into the world's lists, wakes scripts, and passes changes in objects on to
 * physics. An attached component gets its id and is filed by kind; a script is then woken at once,
 * or held in m_unwoken while a build is open. The last end_build wakes the held ones, and a script
 * on an inactive object waits until its object becomes active. Changes of position, activity or
 * enabling mark the colliders concerned as changed.
 */
#include "engine/scene/world.hpp"

#include <algorithm>

#include "engine/scene/engine_access.hpp"

namespace crumb {

// --- components and scripts ------------------------------------------------------------

void World::on_component_attached(Component& c) {
    ++m_roster_version;
    // The id has to be set before the switch, since the script table is keyed by it.
    EngineAccess::set_id(c, m_next_component++);
    switch (c.kind()) {
        case ComponentKind::Script: {
            auto& s = static_cast<Script&>(c);
            m_script_by_id[c.id()] = &s;
            m_script_list.push_back(&s);
            m_updating.push_back(&s);
            // Every list is filled before wake runs, so a script can already be resolved by its id
            // inside its own awake. Starting is a separate, later step fed by this list.
            m_unstarted.push_back(&s);
            if (m_building > 0)
                m_unwoken.push_back(&s);
            else
                wake(s);
            break;
        }
        case ComponentKind::Animator:
            m_animators.push_back(static_cast<Animator*>(&c));
            break;
        case ComponentKind::BoxCollider:
        case ComponentKind::PolygonCollider:
            EngineAccess::set_moves_watched(c.game_object());
            m_physics.mark_changed(static_cast<Collider&>(c));
            break;
        case ComponentKind::Camera:
            m_cameras.push_back(static_cast<Camera*>(&c));
            break;
        case ComponentKind::AudioSource:
        case ComponentKind::ParticleSystem:
            m_autoplay.push_back(&c);
            break;
        default:
            break;
    }
}

void World::play_on_awake() {
    // Sounds and effects marked to play on their own start with their object's
    // first frame (or the first frame it is active in).
    std::erase_if(m_autoplay, [](Component* c) {
        // An entry stays until its object is active and the component enabled, then leaves whether
        // or not it was marked to play, so it starts by itself at most once. Playing must not
        // attach another sound or effect, because the list is being compacted meanwhile.
        if (!c->is_active_and_enabled()) return false;
        if (c->kind() == ComponentKind::AudioSource) {
            auto* a = static_cast<AudioSource*>(c);
            if (a->play_on_awake) a->play();
        } else {
            auto* p = static_cast<ParticleSystem*>(c);
            if (p->play_on_awake) p->play();
        }
        return true;
    });
}

void World::attach_script(GameObject& obj, std::unique_ptr<Script> script) {
    obj.attach(std::move(script));
}

Script* World::add_script(GameObject& obj, const ScriptClass& cls) {
    auto s = cls.create();
    // The move empties s, so the pointer is taken first. The object owns the script afterwards and
    // the caller only borrows it.
    Script* raw = s.get();
    obj.attach(std::move(s));
    return raw;
}

void World::wake(Script& s) {
    if (EngineAccess::awoken(s) || !s.game_object().active_in_hierarchy()) return;
    // Set before the call, so that an awake which activates objects and leads back here cannot run
    // twice. A disabled script is woken too; only the object's activity counts.
    EngineAccess::awoken(s) = true;
    s.awake();
}

void World::wake_subtree(GameObject& obj) {
    if (!obj.active_in_hierarchy()) return;
    for (auto& c : obj.components()) {
        if (c->kind() != ComponentKind::Script || c->is_removed()) continue;
        auto& s = static_cast<Script&>(*c);
        // While a scene is being built nobody wakes before every object exists.
        if (m_building > 0) {
            // The script may already be held from when it was attached, or from an earlier
            // activation in the same build.
            if (!EngineAccess::awoken(s) &&
                std::find(m_unwoken.begin(), m_unwoken.end(), &s) == m_unwoken.end())
                m_unwoken.push_back(&s);
        } else {
            wake(s);
        }
    }
    for (GameObject* child : obj.transform().children()) wake_subtree(*child);
}

void World::end_build() {
    // Builds may nest: after two begin_build calls the first end_build only lowers the count to 1,
    // and the second wakes the scripts.
    if (--m_building > 0) return;
    // The list is moved out because an awake may open a build of its own and add to m_unwoken
    // during the loop.
    auto pending = std::move(m_unwoken);
    m_unwoken.clear();
    for (Script* s : pending)
        if (!s->is_removed()) wake(*s);
}

// Disabled colliders are visited as well, so physics also hears of those that have just gone out
// of play.
void World::each_collider(GameObject& obj, bool subtree, const std::function<void(Collider&)>& f) {
    for (auto& c : obj.components())
        if (c->kind() == ComponentKind::BoxCollider || c->kind() == ComponentKind::PolygonCollider)
            f(static_cast<Collider&>(*c));
    if (subtree)
        for (GameObject* child : obj.transform().children()) each_collider(*child, true, f);
}

void World::on_transform_changed(GameObject& obj) {
    for (auto& c : obj.components())
        if (c->kind() == ComponentKind::BoxCollider || c->kind() == ComponentKind::PolygonCollider)
            m_physics.mark_changed(static_cast<Collider&>(*c));
}

void World::on_active_changed(GameObject& obj) {
    // The whole subtree is marked, as children become active or inactive with their parent. This
    // happens before any awake runs; on deactivation wake_subtree returns at once.
    each_collider(obj, true, [&](Collider& c) { m_physics.mark_changed(c); });
    wake_subtree(obj);
}

void World::on_enabled_changed(Component& c) {
    if (c.kind() == ComponentKind::BoxCollider || c.kind() == ComponentKind::PolygonCollider)
        m_physics.mark_changed(static_cast<Collider&>(c));
}

bool World::script_alive(ComponentId id) const {
    // A script destroyed during this frame is still resolvable until its end, but
    // it must hear nothing more.
    Script* s = resolve_script(id);
    if (!s || s->is_removed() || s->game_object().is_destroyed()) return false;
    // A component queued for destruction on its own is caught here, even when neither it nor its
    // object is flagged yet.
    return std::find(m_component_destroy_queue.begin(), m_component_destroy_queue.end(), s) ==
           m_component_destroy_queue.end();
}

Script* World::resolve_script(ComponentId id) const {
    auto it = m_script_by_id.find(id);
    return it == m_script_by_id.end() ? nullptr : it->second;
}

void World::send_message(GameObject& obj, std::string_view method, std::optional<int> arg) {
    if (obj.is_destroyed()) return;
    auto& list = obj.components();
    // Goes by index because a handler may attach components and make the list reallocate; a script
    // added that way gets the message too. Unlike each_script, this also reaches disabled scripts.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->kind() != ComponentKind::Script || c->is_removed()) continue;
        static_cast<Script*>(c)->call(method, arg);
    }
}

}  // namespace crumb
