/*
 * Walks a parsed document from its root and makes a game object for each entry it finds, a parent
 * before its children. Both build_scene and build_template go through build_object, which calls
 * itself for children and records what it makes in m_made and m_names. Work that needs the
 * complete file is queued in m_settle meanwhile; settle runs it last, when object_named can answer
 * from those records.
 */
#include "engine/content/scene_loader.hpp"

#include "engine/content/content_store.hpp"
#include "engine/content/object_path.hpp"
#include "engine/content/value_readers.hpp"
#include "engine/log/log_text.hpp"
#include "engine/scene/world.hpp"

namespace crumb {

using namespace content;

SceneLoader::SceneLoader(ContentStore& store, World& world, const Document& doc)
    : m_store(store), m_world(world), m_doc(doc) {}

// --- files --------------------------------------------------------------------------------

void SceneLoader::build_scene() {
    const Value& doc = m_doc.root();
    const Where& root = m_doc.root_where();
    check_keys(doc, root, {"objects"});
    const Value* objects = doc.find("objects");
    if (!objects) fail(root, "a scene needs \"objects\": [ ... ]");
    Where list = root.at("objects");
    check_array(*objects, list);
    for (std::size_t i = 0; i < objects->size(); ++i)
        build_object((*objects)[i], root.item("objects", static_cast<int>(i)), nullptr, {});
    settle();
}

GameObject& SceneLoader::build_template(std::string_view name, GameObject* parent) {
    // Set before building, as object_named hands it to path_matches as the limit for climbing: a
    // path may match objects of the template, but not the parent it is placed under.
    m_outside = parent;
    GameObject& obj = build_object(m_doc.root(), m_doc.root_where(), parent, name);
    settle();
    return obj;
}

// --- objects ---------------------------------------------------------------------------------

GameObject& SceneLoader::build_object(const Value& v, Where w, GameObject* parent,
                                      std::string_view default_name) {
    check_object(v, w);
    std::string name;
    if (const Value* n = v.find("name"))
        name = std::string(read_string(*n, w.at("name")));
    else if (!default_name.empty())
        name = std::string(default_name);
    else
        fail(w, "an object needs a \"name\"");
    // w is this call's own copy, so the label shows in messages about this object and, through
    // their `up` pointers, its children, while the caller's frame stays as it was.
    w.label = name;
    check_keys(v, w,
               {"name", "tag", "active", "position", "rotation", "scale", "components", "scripts",
                "children"});

    GameObject& obj = m_world.create_object(std::move(name), parent);
    // The label is only a view and `name` has just been moved from, so it now points at the
    // object's own name.
    w.label = obj.name();
    const int index = static_cast<int>(m_made.size());
    m_made.push_back(&obj);
    m_next_same_name.push_back(-1);
    // Objects sharing a name form a list through m_next_same_name, ended by -1. For A, B, A made
    // as 0, 1, 2, the name A has first 0 and last 2, and the next entries are 2, -1, -1.
    auto [named, fresh] = m_names.try_emplace(obj.name(), Named{index, index});
    if (!fresh) {
        m_next_same_name[static_cast<std::size_t>(named->second.last)] = index;
        named->second.last = index;
    }

    // The transform comes before components and children, so nothing hears of it.
    Transform& t = obj.transform();
    if (const Value* p = v.find("position"))
        t.set_local_position(read_position(*p, w.at("position")));
    if (const Value* r = v.find("rotation"))
        t.set_local_euler_angles(read_rotation(*r, w.at("rotation")));
    if (const Value* s = v.find("scale")) t.set_local_scale(read_scale(*s, w.at("scale")));
    if (const Value* tag = v.find("tag")) obj.set_tag(std::string(read_string(*tag, w.at("tag"))));
    if (const Value* a = v.find("active"); a && !read_bool(*a, w.at("active")))
        obj.set_active(false);

    // Components, then scripts, then children, whatever the order of the keys in the file. A
    // component is therefore read before the object's scripts and children exist, and checks on
    // those must wait in m_settle.
    if (const Value* c = v.find("components")) build_components(obj, *c, w.at("components"));
    if (const Value* s = v.find("scripts")) {
        check_array(*s, w.at("scripts"));
        for (std::size_t i = 0; i < s->size(); ++i)
            build_script(obj, (*s)[i], w.item("scripts", static_cast<int>(i)));
    }
    if (const Value* kids = v.find("children")) {
        check_array(*kids, w.at("children"));
        for (std::size_t i = 0; i < kids->size(); ++i)
            build_object((*kids)[i], w.item("children", static_cast<int>(i)), &obj, {});
    }
    return obj;
}

// --- shared reads ---------------------------------------------------------------------------

void SceneLoader::enabled(Component& c, const Value& v, const Where& w) {
    c.set_enabled(read_bool(v, w));
}

const Sprite* SceneLoader::picture(const Value& v, const Where& w) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) wrong_type(v, w, "a picture name or null");
    std::string problem;
    const Sprite* s = m_store.sprite(v.str(), problem);
    if (!s) fail(w, problem);
    return s;
}

const AudioClip* SceneLoader::sound(const Value& v, const Where& w) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) wrong_type(v, w, "a sound name or null");
    std::string problem;
    const AudioClip* c = m_store.audio_clip(v.str(), problem);
    if (!c) fail(w, problem);
    return c;
}

// --- settling ----------------------------------------------------------------------------------

GameObject& SceneLoader::object_named(std::string_view path, const Value* where) {
    auto at = [this](int i) -> GameObject& { return *m_made[static_cast<std::size_t>(i)]; };
    if (auto it = m_names.find(path); it != m_names.end()) return at(it->second.first);
    // No object has the whole path as its name. For `Panel/Bar`, the objects named Bar are tried
    // in the order they were made, and the first whose parents fit is taken.
    if (path.find('/') != std::string_view::npos) {
        if (auto it = m_names.find(path_leaf(path)); it != m_names.end())
            for (int i = it->second.first; i >= 0;
                 i = m_next_same_name[static_cast<std::size_t>(i)])
                if (path_matches(at(i), path, m_outside)) return at(i);
    }
    throw ContentError(m_doc.place_of(where) + ": no object " + quote_name(path) + " in this file");
}

void SceneLoader::settle() {
    // A step must not queue another one: adding to m_settle could invalidate this loop's
    // iterators.
    for (auto& step : m_settle) step();
    m_settle.clear();
}

}  // namespace crumb
