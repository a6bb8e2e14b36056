#include "engine/content/scene_loader.hpp"

#include <algorithm>

#include "engine/content/content_store.hpp"
#include "engine/content/object_path.hpp"
#include "engine/scene/world.hpp"
#include "platform/script.hpp"

namespace crumb {

using namespace content;

namespace {

// One setting of a content class: its key, and how reading it changes `T`, the thing
// being built (a component, or a small record of what its reader has seen so far).
template <class T>
struct Field {
    std::string_view key;
    void (*read)(SceneLoader& loader, T& into, const Value& v, const Where& w);
};

// Refuses keys that are not in `fields` (the first, in file order), then reads each
// value in file order through its entry.
template <class T, std::size_t N>
void read_fields(SceneLoader& loader, const Field<T> (&fields)[N], T& into, const Value& v,
                 const Where& w) {
    check_object(v, w);
    auto find = [&](std::string_view key) -> const Field<T>* {
        for (const Field<T>& f : fields)
            if (f.key == key) return &f;
        return nullptr;
    };
    for (const Member& m : v.members()) {
        if (find(m.key)) continue;
        std::string list;
        for (const Field<T>& f : fields) {
            if (!list.empty()) list += ", ";
            list += f.key;
        }
        fail(w, "unknown field \"" + std::string(m.key) + "\" (known: " + list + ")");
    }
    for (const Member& m : v.members()) {
        Where at = w.at(m.key);
        find(m.key)->read(loader, into, m.value, at);
    }
}

float read_at_least(const Value& v, const Where& w, float min) {
    float f = read_number(v, w);
    if (f < min) fail(w, "must be at least " + number_text(min) + ", got " + describe(v));
    return f;
}

float read_between(const Value& v, const Where& w, float lo, float hi) {
    float f = read_number(v, w);
    if (f < lo || f > hi)
        fail(w,
             "must be from " + number_text(lo) + " to " + number_text(hi) + ", got " + describe(v));
    return f;
}

float read_above_zero(const Value& v, const Where& w) {
    float f = read_number(v, w);
    if (f <= 0) fail(w, "must be more than 0, got " + describe(v));
    return f;
}

Vec2 read_size(const Value& v, const Where& w) {
    Vec2 s = read_vec2(v, w);
    if (s.x < 0 || s.y < 0) fail(w, "a size cannot be negative, got " + describe(v));
    return s;
}

// Rotation: a number turns about z (the usual case in 2D), or [x, y, z] degrees.
Vec3 read_rotation(const Value& v, const Where& w) {
    if (v.is_number()) return {0, 0, static_cast<float>(v.number())};
    if (!v.is_array()) wrong_type(v, w, "degrees about z, or [x, y, z]");
    return read_vec3(v, w, 0);
}

template <class E>
E read_choice(const Value& v, const Where& w,
              std::initializer_list<std::pair<std::string_view, E>> choices) {
    std::string list;
    for (auto& [name, value] : choices) {
        if (v.is_string() && v.str() == name) return value;
        if (!list.empty()) list += ", ";
        list.append("\"").append(name).append("\"");
    }
    wrong_type(v, w, "one of " + list);
}

template <class T>
void put_component(void* address, Component* c) {
    *static_cast<T**>(address) = static_cast<T*>(c);
}

// Script fields hold typed pointers; write each through its own type.
bool write_component(void* address, ComponentKind kind, Component* c) {
    switch (kind) {
        case ComponentKind::SpriteRenderer:
            put_component<SpriteRenderer>(address, c);
            return true;
        case ComponentKind::SpriteMask:
            put_component<SpriteMask>(address, c);
            return true;
        case ComponentKind::BoxCollider:
            put_component<BoxCollider>(address, c);
            return true;
        case ComponentKind::PolygonCollider:
            put_component<PolygonCollider>(address, c);
            return true;
        case ComponentKind::Animator:
            put_component<Animator>(address, c);
            return true;
        case ComponentKind::AudioSource:
            put_component<AudioSource>(address, c);
            return true;
        case ComponentKind::ParticleSystem:
            put_component<ParticleSystem>(address, c);
            return true;
        case ComponentKind::Canvas:
            put_component<Canvas>(address, c);
            return true;
        case ComponentKind::UIRect:
            put_component<UIRect>(address, c);
            return true;
        case ComponentKind::UIImage:
            put_component<UIImage>(address, c);
            return true;
        case ComponentKind::UIText:
            put_component<UIText>(address, c);
            return true;
        case ComponentKind::UIButton:
            put_component<UIButton>(address, c);
            return true;
        case ComponentKind::SpriteButton:
            put_component<SpriteButton>(address, c);
            return true;
        case ComponentKind::EventSystem:
            put_component<EventSystem>(address, c);
            return true;
        case ComponentKind::Camera:
            put_component<Camera>(address, c);
            return true;
        case ComponentKind::Script:
            return false;
    }
    return false;
}

template <class V, class Read>
std::vector<Key<V>> read_keys(const Value& v, const Where& w, float& last_time, Read&& read) {
    check_array(v, w);
    std::vector<Key<V>> keys;
    keys.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        Where at = w.element(static_cast<int>(i));
        const Value& k = v[i];
        if (!k.is_array() || k.size() != 2) wrong_type(k, at, "a key [time, value]");
        Where time_at = at.at("time");
        float t = read_at_least(k[0], time_at, 0);
        if (!keys.empty() && t < keys.back().time)
            fail(at, "keys must be in time order (" + describe(k[0]) + " comes after " +
                         number_text(keys.back().time) + ")");
        Where value_at = at.at("value");
        keys.push_back({t, read(k[1], value_at)});
        last_time = std::max(last_time, t);
    }
    return keys;
}

}  // namespace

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
    w.label = name;
    check_keys(v, w,
               {"name", "tag", "active", "position", "rotation", "scale", "components", "scripts",
                "children"});

    GameObject& obj = m_world.create_object(std::move(name), parent);
    w.label = obj.name();
    const int index = static_cast<int>(m_made.size());
    m_made.push_back(&obj);
    m_next_same_name.push_back(-1);
    auto [named, fresh] = m_names.try_emplace(obj.name(), Named{index, index});
    if (!fresh) {
        m_next_same_name[static_cast<std::size_t>(named->second.last)] = index;
        named->second.last = index;
    }

    // The transform comes before components and children, so nothing hears of it.
    Transform& t = obj.transform();
    if (const Value* p = v.find("position")) t.set_local_position(read_vec3(*p, w.at("position")));
    if (const Value* r = v.find("rotation"))
        t.set_local_euler_angles(read_rotation(*r, w.at("rotation")));
    if (const Value* s = v.find("scale")) t.set_local_scale(read_vec3(*s, w.at("scale"), 1));
    if (const Value* tag = v.find("tag")) obj.set_tag(std::string(read_string(*tag, w.at("tag"))));
    if (const Value* a = v.find("active"); a && !read_bool(*a, w.at("active")))
        obj.set_active(false);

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

const std::vector<SceneLoader::ComponentType>& SceneLoader::component_types() {
    static const std::vector<ComponentType> types = {
        {"sprite", ComponentKind::SpriteRenderer, &SceneLoader::add_sprite_renderer},
        {"sprite_mask", ComponentKind::SpriteMask, &SceneLoader::add_sprite_mask},
        {"box_collider", ComponentKind::BoxCollider, &SceneLoader::add_box_collider},
        {"polygon_collider", ComponentKind::PolygonCollider, &SceneLoader::add_polygon_collider},
        {"animator", ComponentKind::Animator, &SceneLoader::add_animator},
        {"audio", ComponentKind::AudioSource, &SceneLoader::add_audio_source},
        {"particles", ComponentKind::ParticleSystem, &SceneLoader::add_particle_system},
        {"canvas", ComponentKind::Canvas, &SceneLoader::add_canvas},
        {"ui_rect", ComponentKind::UIRect, &SceneLoader::add_ui_rect},
        {"ui_image", ComponentKind::UIImage, &SceneLoader::add_ui_image},
        {"ui_text", ComponentKind::UIText, &SceneLoader::add_ui_text},
        {"ui_button", ComponentKind::UIButton, &SceneLoader::add_ui_button},
        {"sprite_button", ComponentKind::SpriteButton, &SceneLoader::add_sprite_button},
        {"event_system", ComponentKind::EventSystem, &SceneLoader::add_event_system},
        {"camera", ComponentKind::Camera, &SceneLoader::add_camera},
    };
    return types;
}

std::string_view SceneLoader::kind_name(ComponentKind kind) {
    for (auto& t : component_types())
        if (t.kind == kind) return t.name;
    return "script";
}

void SceneLoader::build_components(GameObject& obj, const Value& v, const Where& w) {
    check_object(v, w);
    m_unsized.clear();
    for (const Member& m : v.members()) {
        std::string_view kind = m.key;
        const ComponentType* type = nullptr;
        for (auto& t : component_types())
            if (t.name == kind) type = &t;
        if (!type) {
            std::string list;
            for (auto& t : component_types()) {
                if (!list.empty()) list += ", ";
                list += t.name;
            }
            fail(w, "unknown component \"" + std::string(kind) + "\" (known: " + list + ")");
        }
        // Several components of one kind are written as a list of settings.
        if (m.value.is_array()) {
            for (std::size_t i = 0; i < m.value.size(); ++i)
                (this->*type->build)(obj, m.value[i], w.item(kind, static_cast<int>(i)));
        } else {
            (this->*type->build)(obj, m.value, w.at(kind));
        }
    }
    // A box collider without a size covers the object's sprite as drawn.
    if (m_unsized.empty()) return;
    auto* r = obj.get<SpriteRenderer>();
    for (BoxCollider* b : m_unsized) {
        if (!r || !r->sprite) continue;
        b->size =
            (r->size.x > 0 || r->size.y > 0) ? r->size : Vec2{r->sprite->width, r->sprite->height};
    }
}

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

// --- built-in components -------------------------------------------------------------------
//
// Each reader keeps one table of its settings: the key, and what reading it does to the
// thing being built. read_fields refuses keys that are not in the table and reads the
// others in file order through it.

void SceneLoader::add_sprite_renderer(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<SpriteRenderer> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"sprite", [](auto& l, auto& c, auto& x, auto& at) { c.sprite = l.picture(x, at); }},
        {"color", [](auto&, auto& c, auto& x, auto& at) { c.color = read_color(x, at); }},
        {"order", [](auto&, auto& c, auto& x, auto& at) { c.sorting_order = read_int(x, at); }},
        {"mask",
         [](auto&, auto& c, auto& x, auto& at) {
             c.mask_interaction =
                 read_choice<MaskInteraction>(x, at,
                                              {{"none", MaskInteraction::None},
                                               {"inside", MaskInteraction::VisibleInsideMask},
                                               {"outside", MaskInteraction::VisibleOutsideMask}});
         }},
        {"size", [](auto&, auto& c, auto& x, auto& at) { c.size = read_size(x, at); }},
        {"flip_x", [](auto&, auto& c, auto& x, auto& at) { c.flip_x = read_bool(x, at); }},
        {"flip_y", [](auto&, auto& c, auto& x, auto& at) { c.flip_y = read_bool(x, at); }},
    };
    read_fields(*this, fields, *obj.add<SpriteRenderer>(), v, w);
}

void SceneLoader::add_sprite_mask(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<SpriteMask> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"sprite", [](auto& l, auto& c, auto& x, auto& at) { c.sprite = l.picture(x, at); }},
        {"size", [](auto&, auto& c, auto& x, auto& at) { c.size = read_size(x, at); }},
    };
    read_fields(*this, fields, *obj.add<SpriteMask>(), v, w);
}

void SceneLoader::add_box_collider(GameObject& obj, const Value& v, const Where& w) {
    struct Box {
        BoxCollider& c;
        bool sized = false;
    };
    static constexpr Field<Box> fields[] = {
        {"enabled", [](auto& l, auto& b, auto& x, auto& at) { l.enabled(b.c, x, at); }},
        {"size",
         [](auto&, auto& b, auto& x, auto& at) {
             b.c.size = read_size(x, at);
             b.sized = true;
         }},
        {"offset", [](auto&, auto& b, auto& x, auto& at) { b.c.offset = read_vec2(x, at); }},
        {"trigger", [](auto&, auto& b, auto& x, auto& at) { b.c.is_trigger = read_bool(x, at); }},
    };
    Box box{*obj.add<BoxCollider>()};
    read_fields(*this, fields, box, v, w);
    if (!box.sized) m_unsized.push_back(&box.c);
}

void SceneLoader::add_polygon_collider(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<PolygonCollider> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"points",
         [](auto&, auto& c, auto& x, auto& at) {
             check_array(x, at);
             if (x.size() < 3)
                 fail(at, "an outline needs at least 3 points, got " + std::to_string(x.size()));
             for (std::size_t i = 0; i < x.size(); ++i)
                 c.points.push_back(read_vec2(x[i], at.element(static_cast<int>(i))));
         }},
        {"offset", [](auto&, auto& c, auto& x, auto& at) { c.offset = read_vec2(x, at); }},
        {"trigger", [](auto&, auto& c, auto& x, auto& at) { c.is_trigger = read_bool(x, at); }},
    };
    read_fields(*this, fields, *obj.add<PolygonCollider>(), v, w);
}

void SceneLoader::add_audio_source(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<AudioSource> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"clip", [](auto& l, auto& c, auto& x, auto& at) { c.clip = l.sound(x, at); }},
        {"loop", [](auto&, auto& c, auto& x, auto& at) { c.loop = read_bool(x, at); }},
        {"play_on_awake",
         [](auto&, auto& c, auto& x, auto& at) { c.play_on_awake = read_bool(x, at); }},
        {"volume", [](auto&, auto& c, auto& x, auto& at) { c.volume = read_between(x, at, 0, 1); }},
    };
    read_fields(*this, fields, *obj.add<AudioSource>(), v, w);
}

void SceneLoader::add_particle_system(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<ParticleSystem> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"color", [](auto&, auto& c, auto& x, auto& at) { c.start_color = read_color(x, at); }},
        {"sprite", [](auto& l, auto& c, auto& x, auto& at) { c.sprite = l.picture(x, at); }},
        {"duration",
         [](auto&, auto& c, auto& x, auto& at) { c.duration = read_above_zero(x, at); }},
        {"loop", [](auto&, auto& c, auto& x, auto& at) { c.looping = read_bool(x, at); }},
        {"play_on_awake",
         [](auto&, auto& c, auto& x, auto& at) { c.play_on_awake = read_bool(x, at); }},
        {"rate", [](auto&, auto& c, auto& x, auto& at) { c.rate = read_at_least(x, at, 0); }},
        {"burst",
         [](auto&, auto& c, auto& x, auto& at) {
             c.burst = read_int(x, at);
             if (c.burst < 0) fail(at, "must be at least 0, got " + describe(x));
         }},
        {"lifetime",
         [](auto&, auto& c, auto& x, auto& at) { c.lifetime = read_above_zero(x, at); }},
        {"speed", [](auto&, auto& c, auto& x, auto& at) { c.speed = read_number(x, at); }},
        {"size", [](auto&, auto& c, auto& x, auto& at) { c.size = read_at_least(x, at, 0); }},
        {"spread",
         [](auto&, auto& c, auto& x, auto& at) { c.spread = read_between(x, at, 0, 360); }},
        {"direction", [](auto&, auto& c, auto& x, auto& at) { c.direction = read_number(x, at); }},
        {"gravity", [](auto&, auto& c, auto& x, auto& at) { c.gravity = read_number(x, at); }},
        {"order", [](auto&, auto& c, auto& x, auto& at) { c.sorting_order = read_int(x, at); }},
    };
    read_fields(*this, fields, *obj.add<ParticleSystem>(), v, w);
}

void SceneLoader::add_canvas(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<Canvas> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"reference_size",
         [](auto&, auto& c, auto& x, auto& at) {
             c.reference_size = read_size(x, at);
             if (c.reference_size.x <= 0 || c.reference_size.y <= 0)
                 fail(at, "the reference size must be more than 0 each way");
         }},
        {"order", [](auto&, auto& c, auto& x, auto& at) { c.sorting_order = read_int(x, at); }},
    };
    read_fields(*this, fields, *obj.add<Canvas>(), v, w);
}

void SceneLoader::add_ui_rect(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<UIRect> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"size", [](auto&, auto& c, auto& x, auto& at) { c.size = read_size(x, at); }},
        {"blocks_pointer",
         [](auto&, auto& c, auto& x, auto& at) { c.blocks_pointer = read_bool(x, at); }},
    };
    read_fields(*this, fields, *obj.add<UIRect>(), v, w);
}

void SceneLoader::add_ui_image(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<UIImage> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"sprite", [](auto& l, auto& c, auto& x, auto& at) { c.sprite = l.picture(x, at); }},
        {"color", [](auto&, auto& c, auto& x, auto& at) { c.color = read_color(x, at); }},
        {"filled", [](auto&, auto& c, auto& x, auto& at) { c.filled = read_bool(x, at); }},
        {"fill_method",
         [](auto&, auto& c, auto& x, auto& at) {
             c.fill_method = read_choice<FillMethod>(x, at,
                                                     {{"horizontal", FillMethod::Horizontal},
                                                      {"vertical", FillMethod::Vertical},
                                                      {"radial", FillMethod::Radial}});
         }},
        {"fill_amount",
         [](auto&, auto& c, auto& x, auto& at) { c.set_fill_amount(read_between(x, at, 0, 1)); }},
    };
    read_fields(*this, fields, *obj.add<UIImage>(), v, w);
}

void SceneLoader::add_ui_text(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<UIText> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"text",
         [](auto&, auto& c, auto& x, auto& at) { c.text = std::string(read_string(x, at)); }},
        {"color", [](auto&, auto& c, auto& x, auto& at) { c.color = read_color(x, at); }},
        {"size", [](auto&, auto& c, auto& x, auto& at) { c.font_size = read_above_zero(x, at); }},
    };
    read_fields(*this, fields, *obj.add<UIText>(), v, w);
}

void SceneLoader::add_ui_button(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<UIButton> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"interactable",
         [](auto&, auto& c, auto& x, auto& at) { c.interactable = read_bool(x, at); }},
        {"on_click",
         [](auto& l, auto& c, auto& x, auto& at) {
             check_array(x, at);
             c.bindings.resize(x.size());
             for (std::size_t i = 0; i < x.size(); ++i)
                 l.read_binding(c.game_object(), x[i], at.element(static_cast<int>(i)),
                                [b = &c, i]() -> MethodBinding& { return b->bindings[i]; });
         }},
    };
    read_fields(*this, fields, *obj.add<UIButton>(), v, w);
}

void SceneLoader::add_sprite_button(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<SpriteButton> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"on_tap",
         [](auto& l, auto& c, auto& x, auto& at) {
             l.read_binding(c.game_object(), x, at,
                            [b = &c]() -> MethodBinding& { return b->binding; });
         }},
    };
    read_fields(*this, fields, *obj.add<SpriteButton>(), v, w);
}

void SceneLoader::add_event_system(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<EventSystem> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
    };
    read_fields(*this, fields, *obj.add<EventSystem>(), v, w);
}

void SceneLoader::add_camera(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<Camera> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"size",
         [](auto&, auto& c, auto& x, auto& at) { c.orthographic_size = read_above_zero(x, at); }},
        {"aspect", [](auto&, auto& c, auto& x, auto& at) { c.aspect = read_above_zero(x, at); }},
        {"background", [](auto&, auto& c, auto& x, auto& at) { c.background = read_color(x, at); }},
    };
    read_fields(*this, fields, *obj.add<Camera>(), v, w);
}

// --- animation -------------------------------------------------------------------------------

void SceneLoader::add_animator(GameObject& obj, const Value& v, const Where& w) {
    struct AnimatorRead {
        Animator& c;
        const Value* default_state = nullptr;
    };
    static constexpr Field<AnimatorRead> fields[] = {
        {"enabled", [](auto& l, auto& a, auto& x, auto& at) { l.enabled(a.c, x, at); }},
        {"states",
         [](auto& l, auto& a, auto& x, auto& at) {
             check_array(x, at);
             for (std::size_t i = 0; i < x.size(); ++i) {
                 Where sw = at.element(static_cast<int>(i));
                 AnimationClip clip = l.read_state(a.c.game_object(), x[i], sw);
                 for (auto& other : a.c.states)
                     if (other.name == clip.name)
                         fail(sw, "there is already a state \"" + clip.name + "\"");
                 a.c.states.push_back(std::move(clip));
             }
         }},
        {"default", [](auto&, auto& a, auto& x, auto&) { a.default_state = &x; }},
        {"speed", [](auto&, auto& a, auto& x, auto& at) { a.c.speed = read_at_least(x, at, 0); }},
    };
    AnimatorRead a{*obj.add<Animator>()};
    read_fields(*this, fields, a, v, w);
    Animator* c = &a.c;
    if (a.default_state) {
        Where at = w.at("default");
        std::string name(read_string(*a.default_state, at));
        bool known = std::any_of(c->states.begin(), c->states.end(),
                                 [&](const AnimationClip& s) { return s.name == name; });
        if (!known) fail(at, "no state \"" + name + "\" in this animator");
        c->default_state = std::move(name);
    }
}

AnimationClip SceneLoader::read_state(GameObject& obj, const Value& v, Where w) {
    check_object(v, w);
    const Value* name = v.find("name");
    if (!name) fail(w, "a state needs a \"name\"");

    // Settled once the file is built: targets must exist and carry what the keys
    // change, and events need a script method on the object.
    struct TrackCheck {
        const Value* track;
        std::string target;
        bool needs_renderer;
    };
    struct EventCheck {
        const Value* event;
        std::string method;
        bool has_arg;
    };
    struct StateRead {
        AnimationClip clip;
        float last = 0;
        const Value* length = nullptr;
        std::vector<TrackCheck> tracks;
        std::vector<EventCheck> events;
    };
    struct TrackRead {
        AnimationTrack& track;
        float& last;
        bool needs_renderer = false;
    };
    struct EventRead {
        AnimationEvent e;
        bool timed = false;
    };

    static constexpr Field<TrackRead> track_fields[] = {
        {"target", [](auto&, auto& t, auto& x,
                      auto& at) { t.track.target = std::string(read_string(x, at)); }},
        {"position",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.position = read_keys<Vec3>(
                 x, at, t.last, [](const Value& j, const Where& p) { return read_vec3(j, p, 0); });
         }},
        {"rotation",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.rotation = read_keys<Vec3>(x, at, t.last, read_rotation);
         }},
        {"scale",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.scale = read_keys<Vec3>(
                 x, at, t.last, [](const Value& j, const Where& p) { return read_vec3(j, p, 1); });
         }},
        {"alpha",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.alpha = read_keys<float>(x, at, t.last, [](const Value& j, const Where& p) {
                 return read_between(j, p, 0, 1);
             });
             t.needs_renderer = true;
         }},
        {"sprite",
         [](auto& l, auto& t, auto& x, auto& at) {
             t.track.sprite = read_keys<const Sprite*>(
                 x, at, t.last, [&l](const Value& j, const Where& p) { return l.picture(j, p); });
             t.needs_renderer = true;
         }},
        {"renderer",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.renderer = read_keys<bool>(x, at, t.last, read_bool);
             t.needs_renderer = true;
         }},
    };
    static constexpr Field<EventRead> event_fields[] = {
        {"time",
         [](auto&, auto& e, auto& x, auto& at) {
             e.e.time = read_at_least(x, at, 0);
             e.timed = true;
         }},
        {"method",
         [](auto&, auto& e, auto& x, auto& at) { e.e.method = std::string(read_string(x, at)); }},
        {"arg", [](auto&, auto& e, auto& x, auto& at) { e.e.arg = read_int(x, at); }},
    };
    static constexpr Field<StateRead> fields[] = {
        // The name is read first, as it labels the state.
        {"name", [](auto&, auto&, auto&, auto&) {}},
        {"length", [](auto&, auto& s, auto& x, auto&) { s.length = &x; }},
        {"loop", [](auto&, auto& s, auto& x, auto& at) { s.clip.loop = read_bool(x, at); }},
        {"tracks",
         [](auto& l, auto& s, auto& x, auto& at) {
             check_array(x, at);
             for (std::size_t i = 0; i < x.size(); ++i) {
                 Where tw = at.element(static_cast<int>(i));
                 AnimationTrack track;
                 TrackRead t{track, s.last};
                 read_fields(l, track_fields, t, x[i], tw);
                 if (!track.target.empty() || t.needs_renderer)
                     s.tracks.push_back({&x[i], track.target, t.needs_renderer});
                 s.clip.tracks.push_back(std::move(track));
             }
         }},
        {"events",
         [](auto& l, auto& s, auto& x, auto& at) {
             check_array(x, at);
             for (std::size_t i = 0; i < x.size(); ++i) {
                 Where ew = at.element(static_cast<int>(i));
                 EventRead r;
                 read_fields(l, event_fields, r, x[i], ew);
                 AnimationEvent& e = r.e;
                 if (!r.timed) fail(ew, "an event needs a \"time\"");
                 if (e.method.empty()) fail(ew, "an event needs a \"method\"");
                 if (!s.clip.events.empty() && e.time < s.clip.events.back().time)
                     fail(ew, "events must be in time order");
                 s.last = std::max(s.last, e.time);
                 s.events.push_back({&x[i], e.method, e.arg.has_value()});
                 s.clip.events.push_back(std::move(e));
             }
         }},
    };

    StateRead s;
    s.clip.name = std::string(read_string(*name, w.at("name")));
    w.label = s.clip.name;
    read_fields(*this, fields, s, v, w);
    AnimationClip& clip = s.clip;
    const Value* length = s.length;
    const float last = s.last;

    // Without a length the state lasts until its last key or event.
    if (length) {
        Where at = w.at("length");
        clip.length = read_above_zero(*length, at);
        if (last > clip.length)
            fail(at, "the state has keys or events up to " + number_text(last) +
                         ", after its length " + describe(*length));
    } else {
        clip.length = last > 0 ? last : 1;
    }

    if (s.tracks.empty() && s.events.empty()) return std::move(clip);
    m_settle.push_back([this, &obj, tracks = std::move(s.tracks), events = std::move(s.events)] {
        for (auto& t : tracks) {
            GameObject* target = t.target.empty() ? &obj : find_below(obj, t.target);
            if (!target)
                throw ContentError(m_doc.place_of(t.track) + " > target: no object \"" + t.target +
                                   "\" below \"" + obj.name() + "\"");
            if (t.needs_renderer && !target->get<SpriteRenderer>() && !target->get<UIImage>())
                throw ContentError(m_doc.place_of(t.track) +
                                   ": alpha, sprite and renderer keys need a sprite or ui_image "
                                   "on \"" +
                                   target->name() + "\"");
        }
        for (auto& e : events) check_method(obj, e.method, e.has_arg, e.event);
    });
    return std::move(clip);
}

// --- bindings ----------------------------------------------------------------------------------

void SceneLoader::read_binding(GameObject& self, const Value& v, const Where& w,
                               std::function<MethodBinding&()> slot) {
    struct BindingRead {
        const Value* target = nullptr;
        std::string method;
        std::optional<int> arg;
    };
    static constexpr Field<BindingRead> fields[] = {
        {"target",
         [](auto&, auto& b, auto& x, auto& at) {
             read_string(x, at);
             b.target = &x;
         }},
        {"method",
         [](auto&, auto& b, auto& x, auto& at) { b.method = std::string(read_string(x, at)); }},
        {"arg", [](auto&, auto& b, auto& x, auto& at) { b.arg = read_int(x, at); }},
    };
    BindingRead b;
    read_fields(*this, fields, b, v, w);
    const Value* target = b.target;
    std::string method = std::move(b.method);
    std::optional<int> arg = b.arg;
    if (method.empty()) fail(w, "a binding needs a \"method\"");
    slot().method = method;
    slot().arg = arg;
    // Without a target the call goes to the object's own scripts.
    m_settle.push_back([this, &self, target, method, has_arg = arg.has_value(),
                        slot = std::move(slot), binding = &v] {
        GameObject& t = target ? object_named(target->str(), target) : self;
        check_method(t, method, has_arg, binding);
        slot().target = &t;
    });
}

void SceneLoader::check_method(const GameObject& target, const std::string& method, bool has_arg,
                               const Value* where) {
    bool with_int = false, without = false;
    for (auto& c : target.components()) {
        if (c->kind() != ComponentKind::Script) continue;
        const MethodSlot* m = static_cast<const Script&>(*c).script_class().method(method);
        if (!m) continue;
        (m->takes_int ? with_int : without) = true;
    }
    if (!with_int && !without)
        throw ContentError(m_doc.place_of(where) + " > method: no script on \"" + target.name() +
                           "\" has a method \"" + method + "\"");
    if (has_arg && !with_int)
        throw ContentError(m_doc.place_of(where) + " > arg: \"" + method + "\" takes no number");
    if (!has_arg && !without)
        throw ContentError(m_doc.place_of(where) + ": \"" + method +
                           "\" needs a number in \"arg\"");
}

// --- scripts -----------------------------------------------------------------------------------

void SceneLoader::build_script(GameObject& obj, const Value& v, Where w) {
    check_object(v, w);
    const Value* cls_name = v.find("class");
    if (!cls_name) fail(w, "a script needs a \"class\"");
    Where class_at = w.at("class");
    std::string_view name = read_string(*cls_name, class_at);
    const ScriptClass* cls = m_world.scripts().find(name);
    if (!cls) fail(class_at, "no script class \"" + std::string(name) + "\"");
    w.label = cls->name;
    check_keys(v, w, {"class", "enabled", "fields"});

    std::unique_ptr<Script> script = cls->create();
    if (const Value* e = v.find("enabled")) script->set_enabled(read_bool(*e, w.at("enabled")));
    if (const Value* fields = v.find("fields")) {
        Where fw = w.at("fields");
        check_object(*fields, fw);
        for (const Member& m : fields->members()) {
            const FieldSlot* slot = cls->field(m.key);
            if (!slot) fail(fw, cls->name + " has no field \"" + std::string(m.key) + "\"");
            read_field(*script, *slot, m.value, fw.at(m.key));
        }
    }
    m_world.attach_script(obj, std::move(script));
}

void SceneLoader::read_field(Script& s, const FieldSlot& slot, const Value& v, const Where& w) {
    void* address = slot.address(s);
    auto list = [&](auto&& read) {
        check_array(v, w);
        using T = decltype(read(v, w));
        std::vector<T> out;
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            out.push_back(read(v[i], w.element(static_cast<int>(i))));
        return out;
    };
    // Object names are looked up once the whole file exists.
    auto reference = [](const Value& x, const Where& at) -> const Value* {
        if (x.is_null()) return nullptr;
        if (!x.is_string() || x.str().empty()) wrong_type(x, at, "an object name or null");
        return &x;
    };

    switch (slot.kind) {
        case FieldKind::Object: {
            auto* field = static_cast<GameObject**>(address);
            *field = nullptr;
            if (const Value* name = reference(v, w))
                m_settle.push_back(
                    [this, field, name] { *field = &object_named(name->str(), name); });
            return;
        }
        case FieldKind::ObjectList: {
            std::vector<const Value*> names = list(reference);
            auto* field = static_cast<std::vector<GameObject*>*>(address);
            field->assign(names.size(), nullptr);
            m_settle.push_back([this, field, names = std::move(names)] {
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i]) (*field)[i] = &object_named(names[i]->str(), names[i]);
            });
            return;
        }
        case FieldKind::Component: {
            if (!write_component(address, slot.component, nullptr))
                fail(w, "script references cannot be set from content");
            const Value* name = reference(v, w);
            if (!name) return;
            m_settle.push_back([this, address, kind = slot.component, name] {
                GameObject& obj = object_named(name->str(), name);
                Component* c = obj.get(kind);
                if (!c)
                    throw ContentError(m_doc.place_of(name) + ": \"" + obj.name() + "\" has no " +
                                       std::string(kind_name(kind)));
                write_component(address, kind, c);
            });
            return;
        }
        case FieldKind::Sprite:
            *static_cast<const Sprite**>(address) = picture(v, w);
            return;
        case FieldKind::SpriteList:
            *static_cast<std::vector<const Sprite*>*>(address) =
                list([this](const Value& x, const Where& at) { return picture(x, at); });
            return;
        case FieldKind::Color:
            *static_cast<Color*>(address) = read_color(v, w);
            return;
        case FieldKind::ColorList:
            *static_cast<std::vector<Color>*>(address) = list(read_color);
            return;
        case FieldKind::String:
            *static_cast<std::string*>(address) = std::string(read_string(v, w));
            return;
        case FieldKind::StringList:
            *static_cast<std::vector<std::string>*>(address) = list(
                [](const Value& x, const Where& at) { return std::string(read_string(x, at)); });
            return;
        case FieldKind::Float:
            *static_cast<float*>(address) = read_number(v, w);
            return;
        case FieldKind::FloatList:
            *static_cast<std::vector<float>*>(address) = list(read_number);
            return;
        case FieldKind::Int:
            *static_cast<int*>(address) = read_int(v, w);
            return;
        case FieldKind::IntList:
            *static_cast<std::vector<int>*>(address) = list(read_int);
            return;
        case FieldKind::Bool:
            *static_cast<bool*>(address) = read_bool(v, w);
            return;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(address) = read_vec3(v, w);
            return;
        case FieldKind::AudioClip:
            *static_cast<const AudioClip**>(address) = sound(v, w);
            return;
    }
}

// --- settling ----------------------------------------------------------------------------------

GameObject& SceneLoader::object_named(std::string_view path, const Value* where) {
    auto at = [this](int i) -> GameObject& { return *m_made[static_cast<std::size_t>(i)]; };
    if (auto it = m_names.find(path); it != m_names.end()) return at(it->second.first);
    if (path.find('/') != std::string_view::npos) {
        if (auto it = m_names.find(path_leaf(path)); it != m_names.end())
            for (int i = it->second.first; i >= 0;
                 i = m_next_same_name[static_cast<std::size_t>(i)])
                if (path_matches(at(i), path, m_outside)) return at(i);
    }
    throw ContentError(m_doc.place_of(where) + ": no object \"" + std::string(path) +
                       "\" in this file");
}

void SceneLoader::settle() {
    for (auto& step : m_settle) step();
    m_settle.clear();
}

}  // namespace crumb
