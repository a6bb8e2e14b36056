/*
 * Sets up and tears down the world, and keeps the indexes by which its objects are found. A new
 * object is owned by one list and entered as a plain pointer in four others: scene order, name,
 * tag and id. Lookups by name and tag read those lists in scene order and pass over inactive
 * objects, except where a method says otherwise. Whatever removes an object has to clear it from
 * all these indexes, as they own nothing.
 */
#include "engine/scene/world.hpp"

#include <algorithm>

namespace crumb {

World::World(StreamLog& log, KeyValueStore& store, Backend& backend, const ScriptRegistry& scripts,
             SceneSource* scenes, AdService& ads, WorldConfig config)
    : m_log(log),
      m_store(store),
      m_backend(backend),
      m_scripts(scripts),
      m_scenes(scenes),
      m_ads(ads),
      m_physics([this](Collider& trigger, Collider& other) {
          // Both sides hear of the contact, each with the other collider.
          GameObject& a = trigger.game_object();
          GameObject& b = other.game_object();
          // each_script passes over removed and disabled scripts, so those on either side miss the
          // contact.
          each_script(a, [&](Script& s) { s.on_trigger_enter(other); });
          each_script(b, [&](Script& s) { s.on_trigger_enter(trigger); });
      }),
      m_tweens(m_tween_bridge),
      m_random(config.seed) {
    m_gate.template_name = std::move(config.parental_gate);
    m_language = std::move(config.language);
    m_save_folder = std::move(config.save_folder);
    // These callbacks hold this world, while the log and the ad service are only borrowed. The
    // destructor takes the clock back, and m_ads_attached detaches the ads after the objects are
    // gone.
    m_log.set_clock([this] { return m_time; });
    m_ads.attach({[this] { return m_time; },
                  [this](std::string_view line) { m_log.trace("ads", line); },
                  [this](AdOwner owner) { return script_alive(owner); }});
}

World::~World() {
    // Coroutine frames and tweens go first; they may refer to objects.
    m_scheduler.clear();
    m_tweens.clear();
    m_physics.clear();
    m_fallback_camera.reset();
    m_fallback_camera_object.reset();
    m_log.set_clock({});
}

// --- objects ---------------------------------------------------------------------------

GameObject& World::create_object(std::string name, GameObject* parent) {
    // Ids start at 1 and only grow, which leaves 0 free to mean no object and makes id order the
    // order of creation.
    auto obj = std::make_unique<GameObject>(*this, m_next_object++, std::move(name));
    GameObject& ref = *obj;
    m_owned.push_back(std::move(obj));
    // Registered before it gets a parent, so the object can already be looked up by anything that
    // parenting sets off.
    register_object(ref);
    if (parent) ref.transform().set_parent(parent, false);
    return ref;
}

void World::register_object(GameObject& obj) {
    m_order.push_back(&obj);
    m_by_name[obj.name()].push_back(&obj);
    m_by_tag[obj.tag()].push_back(&obj);
    m_by_id[obj.id()] = &obj;
}

GameObject* World::resolve(ObjectId id) const {
    auto it = m_by_id.find(id);
    return it == m_by_id.end() ? nullptr : it->second;
}

GameObject* World::find(std::string_view name) const {
    auto it = m_by_name.find(name);
    if (it == m_by_name.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy()) return o;
    return nullptr;
}

// Gives the first object registered under the name even if it is inactive. With two objects called
// Door, the first inactive, this returns the first and find returns the second.
GameObject* World::find_any(std::string_view name) const {
    auto it = m_by_name.find(name);
    if (it == m_by_name.end() || it->second.empty()) return nullptr;
    return it->second.front();
}

std::vector<GameObject*> World::find_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = m_by_tag.find(tag);
    if (it == m_by_tag.end()) return out;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy()) out.push_back(o);
    return out;
}

// Matches the very same ScriptClass object by address, and the earliest created script wins.
Script* World::find_script(const ScriptClass& cls) const {
    for (Script* s : m_script_list)
        if (&s->script_class() == &cls && !s->is_removed() && s->is_active_and_enabled()) return s;
    return nullptr;
}

Component* World::find_component(ComponentKind kind) const {
    for (GameObject* o : m_order) {
        Component* c = o->get(kind);
        if (c && c->is_active_and_enabled()) return c;
    }
    return nullptr;
}

// The object must already carry its new tag, as only the old one is passed in. Erasing first means
// that setting the same tag again leaves no duplicate.
void World::on_tag_changed(GameObject& obj, const std::string& old_tag) {
    auto it = m_by_tag.find(old_tag);
    if (it != m_by_tag.end()) std::erase(it->second, &obj);
    // Keep scene order within the tag's list; objects tagged as they are built
    // are the newest, so they simply go last.
    auto& list = m_by_tag[obj.tag()];
    if (list.empty() || list.back()->id() < obj.id()) {
        list.push_back(&obj);
        return;
    }
    // Ids stand in for scene order: putting object 5 into a list of 3, 7, 9 inserts it before 7.
    auto pos =
        std::find_if(list.begin(), list.end(), [&](GameObject* o) { return o->id() > obj.id(); });
    list.insert(pos, &obj);
}

}  // namespace crumb
