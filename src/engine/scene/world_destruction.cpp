/*
 * Takes objects and components out of the world in two stages. Both destroy() overloads only
 * queue, so the lists a frame is walking keep their entries; remove_destroyed(), called from
 * end_of_frame(), does the removal later. It gathers the subtree of each queued object and passes
 * the lot to remove_objects(), which clears the world's tables and lists before the objects are
 * freed. replace_scene() uses the same collect_destroy() and remove_objects() pair to close a
 * scene.
 */
#include "engine/scene/world.hpp"

#include <algorithm>

#include "engine/scene/engine_access.hpp"

namespace crumb {

// is_destroyed() turns true at once, which also stops a second queueing; children are marked only
// when remove_objects() reaches them.
void World::destroy(GameObject& obj) {
    if (obj.is_destroyed()) return;
    EngineAccess::mark_destroyed(obj);
    m_destroy_queue.push_back(&obj);
}

void World::destroy(Component& component) {
    // One entry per component: remove_destroyed() frees it at the first, and a second would be
    // read through a dangling pointer.
    if (std::find(m_component_destroy_queue.begin(), m_component_destroy_queue.end(), &component) ==
        m_component_destroy_queue.end())
        m_component_destroy_queue.push_back(&component);
}

void World::collect_destroy(GameObject& obj, std::vector<GameObject*>& out) {
    for (GameObject* child : obj.transform().children()) collect_destroy(*child, out);
    out.push_back(&obj);
}

void World::forget_component(Component& c) {
    // These lists hold raw pointers and the scheduler and ads hold ids, so they must let go before
    // the component is freed.
    switch (c.kind()) {
        case ComponentKind::Script: {
            m_scheduler.stop_owner(c.id());
            m_ads.forget_owner(c.id());
            m_script_by_id.erase(c.id());
            std::erase(m_script_list, static_cast<Script*>(&c));
            std::erase(m_updating, static_cast<Script*>(&c));
            std::erase(m_unstarted, static_cast<Script*>(&c));
            std::erase(m_unwoken, static_cast<Script*>(&c));
            break;
        }
        case ComponentKind::Animator:
            std::erase(m_animators, static_cast<Animator*>(&c));
            break;
        case ComponentKind::BoxCollider:
        case ComponentKind::PolygonCollider:
            m_physics.remove(static_cast<Collider&>(c));
            break;
        case ComponentKind::Camera:
            std::erase(m_cameras, static_cast<Camera*>(&c));
            break;
        case ComponentKind::AudioSource:
        case ComponentKind::ParticleSystem:
            std::erase(m_autoplay, &c);
            break;
        default:
            break;
    }
}

void World::remove_objects(std::vector<GameObject*> doomed) {
    if (doomed.empty()) return;
    on_hierarchy_changed();
    for (GameObject* o : doomed) {
        EngineAccess::mark_destroyed(*o);
        for (auto& c : o->components()) {
            EngineAccess::mark_removed(*c);
            forget_component(*c);
        }
        m_tweens.remove_object(o->id());
        if (o->id() == m_pressed_object) m_pressed_object = 0;
        if (o->id() == m_pressed_ui) m_pressed_ui = 0;
        // answer_parental_gate() zeroes shown before it destroys the gate, so this is reached only
        // by a gate that went unanswered.
        if (m_gate.shown && o->id() == m_gate.shown) parental_gate_gone();
        auto n = m_by_name.find(o->name());
        if (n != m_by_name.end()) {
            std::erase(n->second, o);
            if (n->second.empty()) m_by_name.erase(n);
        }
        auto t = m_by_tag.find(o->tag());
        if (t != m_by_tag.end()) std::erase(t->second, o);
        m_by_id.erase(o->id());
    }
    // Unlink from parents that survive.
    for (GameObject* o : doomed) {
        // This needs its own pass: doomed may list a parent before or after its child, and only
        // now is each doomed object marked, so that a doomed parent can be told from a surviving
        // one.
        GameObject* p = o->transform().parent();
        if (p && !p->is_destroyed()) std::erase(EngineAccess::children(p->transform()), o);
    }
    // m_owned goes last because it frees the objects, and the two lists before it still read
    // is_destroyed() through their raw pointers.
    std::erase_if(m_order, [](GameObject* o) { return o->is_destroyed(); });
    std::erase_if(m_destroy_queue, [](GameObject* o) { return o->is_destroyed(); });
    std::erase_if(m_owned, [](const std::unique_ptr<GameObject>& o) { return o->is_destroyed(); });
}

void World::remove_destroyed() {
    // Components first: they may belong to objects that survive.
    auto comps = std::move(m_component_destroy_queue);
    // A moved-from vector is only promised to be valid, not empty.
    m_component_destroy_queue.clear();
    for (Component* c : comps) {
        GameObject& owner = c->game_object();
        if (owner.is_destroyed()) continue;
        EngineAccess::mark_removed(*c);
        forget_component(*c);
        auto& list = EngineAccess::components(owner);
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    if (m_destroy_queue.empty()) return;
    std::vector<GameObject*> doomed;
    for (GameObject* o : m_destroy_queue) collect_destroy(*o, doomed);
    // Destroying child B and then its parent A queues both and collects B, B, A; sorting lets
    // unique() drop the repeat, so each object is removed once.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    m_destroy_queue.clear();
    remove_objects(std::move(doomed));
}

void World::dont_destroy_on_load(GameObject& obj) {
    // replace_scene() looks for the persistent mark on roots only, so a child has to become a root
    // or it would go with its parent.
    if (obj.transform().parent()) obj.transform().set_parent(nullptr, true);
    EngineAccess::set_persistent(obj, true);
}

}  // namespace crumb
