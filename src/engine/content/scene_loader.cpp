#include "engine/content/scene_loader.hpp"

#include <algorithm>

#include "engine/content/content_store.hpp"
#include "engine/content/object_path.hpp"
#include "engine/scene/world.hpp"
#include "platform/script.hpp"

namespace crumb {

using namespace content;

namespace {

// Checks the keys of an object once, then hands each value to `fn` in file order.
template <class Fn>
void each_field(const Value& v, const Where& w, std::initializer_list<std::string_view> known,
                Fn&& fn) {
    check_keys(v, w, known);
    for (const Member& m : v.members()) {
        Where at = w.at(m.key);
        fn(m.key, m.value, at);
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

void SceneLoader::add_sprite_renderer(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<SpriteRenderer>();
    each_field(v, w, {"enabled", "sprite", "color", "order", "mask", "size", "flip_x", "flip_y"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "sprite")
                       c->sprite = picture(x, at);
                   else if (k == "color")
                       c->color = read_color(x, at);
                   else if (k == "order")
                       c->sorting_order = read_int(x, at);
                   else if (k == "size")
                       c->size = read_size(x, at);
                   else if (k == "flip_x")
                       c->flip_x = read_bool(x, at);
                   else if (k == "flip_y")
                       c->flip_y = read_bool(x, at);
                   else if (k == "mask")
                       c->mask_interaction = read_choice<MaskInteraction>(
                           x, at,
                           {{"none", MaskInteraction::None},
                            {"inside", MaskInteraction::VisibleInsideMask},
                            {"outside", MaskInteraction::VisibleOutsideMask}});
               });
}

void SceneLoader::add_sprite_mask(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<SpriteMask>();
    each_field(v, w, {"enabled", "sprite", "size"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "sprite")
                       c->sprite = picture(x, at);
                   else if (k == "size")
                       c->size = read_size(x, at);
               });
}

void SceneLoader::add_box_collider(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<BoxCollider>();
    bool sized = false;
    each_field(v, w, {"enabled", "size", "offset", "trigger"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "size")
                       c->size = read_size(x, at), sized = true;
                   else if (k == "offset")
                       c->offset = read_vec2(x, at);
                   else if (k == "trigger")
                       c->is_trigger = read_bool(x, at);
               });
    if (!sized) m_unsized.push_back(c);
}

void SceneLoader::add_polygon_collider(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<PolygonCollider>();
    each_field(
        v, w, {"enabled", "points", "offset", "trigger"},
        [&](std::string_view k, const Value& x, const Where& at) {
            if (k == "enabled")
                enabled(*c, x, at);
            else if (k == "offset")
                c->offset = read_vec2(x, at);
            else if (k == "trigger")
                c->is_trigger = read_bool(x, at);
            else if (k == "points") {
                check_array(x, at);
                if (x.size() < 3)
                    fail(at, "an outline needs at least 3 points, got " + std::to_string(x.size()));
                for (std::size_t i = 0; i < x.size(); ++i)
                    c->points.push_back(read_vec2(x[i], w.item("points", static_cast<int>(i))));
            }
        });
}

void SceneLoader::add_audio_source(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<AudioSource>();
    each_field(v, w, {"enabled", "clip", "loop", "play_on_awake", "volume"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "clip")
                       c->clip = sound(x, at);
                   else if (k == "loop")
                       c->loop = read_bool(x, at);
                   else if (k == "play_on_awake")
                       c->play_on_awake = read_bool(x, at);
                   else if (k == "volume")
                       c->volume = read_between(x, at, 0, 1);
               });
}

void SceneLoader::add_particle_system(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<ParticleSystem>();
    each_field(v, w,
               {"enabled", "color", "sprite", "duration", "loop", "play_on_awake", "rate", "burst",
                "lifetime", "speed", "size", "spread", "direction", "gravity", "order"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "color")
                       c->start_color = read_color(x, at);
                   else if (k == "sprite")
                       c->sprite = picture(x, at);
                   else if (k == "duration")
                       c->duration = read_above_zero(x, at);
                   else if (k == "loop")
                       c->looping = read_bool(x, at);
                   else if (k == "play_on_awake")
                       c->play_on_awake = read_bool(x, at);
                   else if (k == "rate")
                       c->rate = read_at_least(x, at, 0);
                   else if (k == "burst") {
                       c->burst = read_int(x, at);
                       if (c->burst < 0) fail(at, "must be at least 0, got " + describe(x));
                   } else if (k == "lifetime")
                       c->lifetime = read_above_zero(x, at);
                   else if (k == "speed")
                       c->speed = read_number(x, at);
                   else if (k == "size")
                       c->size = read_at_least(x, at, 0);
                   else if (k == "spread")
                       c->spread = read_between(x, at, 0, 360);
                   else if (k == "direction")
                       c->direction = read_number(x, at);
                   else if (k == "gravity")
                       c->gravity = read_number(x, at);
                   else if (k == "order")
                       c->sorting_order = read_int(x, at);
               });
}

void SceneLoader::add_canvas(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<Canvas>();
    each_field(v, w, {"enabled", "reference_size", "order"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "order")
                       c->sorting_order = read_int(x, at);
                   else if (k == "reference_size") {
                       c->reference_size = read_size(x, at);
                       if (c->reference_size.x <= 0 || c->reference_size.y <= 0)
                           fail(at, "the reference size must be more than 0 each way");
                   }
               });
}

void SceneLoader::add_ui_rect(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<UIRect>();
    each_field(v, w, {"enabled", "size", "blocks_pointer"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "size")
                       c->size = read_size(x, at);
                   else if (k == "blocks_pointer")
                       c->blocks_pointer = read_bool(x, at);
               });
}

void SceneLoader::add_ui_image(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<UIImage>();
    each_field(v, w, {"enabled", "sprite", "color", "filled", "fill_method", "fill_amount"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "sprite")
                       c->sprite = picture(x, at);
                   else if (k == "color")
                       c->color = read_color(x, at);
                   else if (k == "filled")
                       c->filled = read_bool(x, at);
                   else if (k == "fill_amount")
                       c->set_fill_amount(read_between(x, at, 0, 1));
                   else if (k == "fill_method")
                       c->fill_method =
                           read_choice<FillMethod>(x, at,
                                                   {{"horizontal", FillMethod::Horizontal},
                                                    {"vertical", FillMethod::Vertical},
                                                    {"radial", FillMethod::Radial}});
               });
}

void SceneLoader::add_ui_text(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<UIText>();
    each_field(v, w, {"enabled", "text", "color", "size"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "text")
                       c->text = std::string(read_string(x, at));
                   else if (k == "color")
                       c->color = read_color(x, at);
                   else if (k == "size")
                       c->font_size = read_above_zero(x, at);
               });
}

void SceneLoader::add_ui_button(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<UIButton>();
    each_field(v, w, {"enabled", "interactable", "on_click"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "interactable")
                       c->interactable = read_bool(x, at);
                   else if (k == "on_click") {
                       check_array(x, at);
                       c->bindings.resize(x.size());
                       for (std::size_t i = 0; i < x.size(); ++i)
                           read_binding(obj, x[i], w.item("on_click", static_cast<int>(i)),
                                        [c, i]() -> MethodBinding& { return c->bindings[i]; });
                   }
               });
}

void SceneLoader::add_sprite_button(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<SpriteButton>();
    each_field(v, w, {"enabled", "on_tap"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "on_tap")
                       read_binding(obj, x, at, [c]() -> MethodBinding& { return c->binding; });
               });
}

void SceneLoader::add_event_system(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<EventSystem>();
    each_field(v, w, {"enabled"},
               [&](std::string_view, const Value& x, const Where& at) { enabled(*c, x, at); });
}

void SceneLoader::add_camera(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<Camera>();
    each_field(v, w, {"enabled", "size", "aspect", "background"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled")
                       enabled(*c, x, at);
                   else if (k == "size")
                       c->orthographic_size = read_above_zero(x, at);
                   else if (k == "aspect")
                       c->aspect = read_above_zero(x, at);
                   else if (k == "background")
                       c->background = read_color(x, at);
               });
}

// --- animation -------------------------------------------------------------------------------

void SceneLoader::add_animator(GameObject& obj, const Value& v, const Where& w) {
    auto* c = obj.add<Animator>();
    const Value* default_state = nullptr;
    each_field(v, w, {"enabled", "states", "default", "speed"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "enabled") {
                       enabled(*c, x, at);
                   } else if (k == "speed") {
                       c->speed = read_at_least(x, at, 0);
                   } else if (k == "default") {
                       default_state = &x;
                   } else if (k == "states") {
                       check_array(x, at);
                       for (std::size_t i = 0; i < x.size(); ++i) {
                           Where sw = w.item("states", static_cast<int>(i));
                           AnimationClip clip = read_state(obj, x[i], sw);
                           for (auto& other : c->states)
                               if (other.name == clip.name)
                                   fail(sw, "there is already a state \"" + clip.name + "\"");
                           c->states.push_back(std::move(clip));
                       }
                   }
               });
    if (default_state) {
        Where at = w.at("default");
        std::string name(read_string(*default_state, at));
        bool known = std::any_of(c->states.begin(), c->states.end(),
                                 [&](const AnimationClip& s) { return s.name == name; });
        if (!known) fail(at, "no state \"" + name + "\" in this animator");
        c->default_state = std::move(name);
    }
}

AnimationClip SceneLoader::read_state(GameObject& obj, const Value& v, Where w) {
    check_object(v, w);
    AnimationClip clip;
    const Value* name = v.find("name");
    if (!name) fail(w, "a state needs a \"name\"");
    clip.name = std::string(read_string(*name, w.at("name")));
    w.label = clip.name;
    check_keys(v, w, {"name", "length", "loop", "tracks", "events"});

    float last = 0;
    const Value* length = nullptr;
    // Settled once the file is built: targets must exist and carry what the keys
    // change, and events need a script method on the object.
    struct TrackCheck {
        const Value* track;
        std::string target;
        bool needs_renderer;
    };
    std::vector<TrackCheck> tracks;
    struct EventCheck {
        const Value* event;
        std::string method;
        bool has_arg;
    };
    std::vector<EventCheck> events;

    for (const Member& m : v.members()) {
        std::string_view k = m.key;
        Where at = w.at(k);
        const Value& x = m.value;
        if (k == "length") {
            length = &x;
        } else if (k == "loop") {
            clip.loop = read_bool(x, at);
        } else if (k == "tracks") {
            check_array(x, at);
            for (std::size_t i = 0; i < x.size(); ++i) {
                Where tw = w.item("tracks", static_cast<int>(i));
                AnimationTrack track;
                bool needs_renderer = false;
                each_field(
                    x[i], tw,
                    {"target", "position", "rotation", "scale", "alpha", "sprite", "renderer"},
                    [&](std::string_view tk, const Value& kx, const Where& kat) {
                        if (tk == "target") {
                            track.target = std::string(read_string(kx, kat));
                        } else if (tk == "position") {
                            track.position = read_keys<Vec3>(
                                kx, kat, last,
                                [](const Value& j, const Where& p) { return read_vec3(j, p, 0); });
                        } else if (tk == "rotation") {
                            track.rotation = read_keys<Vec3>(kx, kat, last, read_rotation);
                        } else if (tk == "scale") {
                            track.scale = read_keys<Vec3>(
                                kx, kat, last,
                                [](const Value& j, const Where& p) { return read_vec3(j, p, 1); });
                        } else if (tk == "alpha") {
                            track.alpha =
                                read_keys<float>(kx, kat, last, [](const Value& j, const Where& p) {
                                    return read_between(j, p, 0, 1);
                                });
                        } else if (tk == "sprite") {
                            track.sprite = read_keys<const Sprite*>(
                                kx, kat, last,
                                [this](const Value& j, const Where& p) { return picture(j, p); });
                        } else if (tk == "renderer") {
                            track.renderer = read_keys<bool>(kx, kat, last, read_bool);
                        }
                        if (tk == "alpha" || tk == "sprite" || tk == "renderer")
                            needs_renderer = true;
                    });
                if (!track.target.empty() || needs_renderer)
                    tracks.push_back({&x[i], track.target, needs_renderer});
                clip.tracks.push_back(std::move(track));
            }
        } else if (k == "events") {
            check_array(x, at);
            for (std::size_t i = 0; i < x.size(); ++i) {
                Where ew = w.item("events", static_cast<int>(i));
                AnimationEvent e;
                bool timed = false;
                each_field(x[i], ew, {"time", "method", "arg"},
                           [&](std::string_view ek, const Value& ex, const Where& eat) {
                               if (ek == "time") {
                                   e.time = read_at_least(ex, eat, 0);
                                   timed = true;
                               } else if (ek == "method") {
                                   e.method = std::string(read_string(ex, eat));
                               } else if (ek == "arg") {
                                   e.arg = read_int(ex, eat);
                               }
                           });
                if (!timed) fail(ew, "an event needs a \"time\"");
                if (e.method.empty()) fail(ew, "an event needs a \"method\"");
                if (!clip.events.empty() && e.time < clip.events.back().time)
                    fail(ew, "events must be in time order");
                last = std::max(last, e.time);
                events.push_back({&x[i], e.method, e.arg.has_value()});
                clip.events.push_back(std::move(e));
            }
        }
    }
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

    if (tracks.empty() && events.empty()) return clip;
    m_settle.push_back([this, &obj, tracks = std::move(tracks), events = std::move(events)] {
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
    return clip;
}

// --- bindings ----------------------------------------------------------------------------------

void SceneLoader::read_binding(GameObject& self, const Value& v, const Where& w,
                               std::function<MethodBinding&()> slot) {
    const Value* target = nullptr;
    std::string method;
    std::optional<int> arg;
    each_field(v, w, {"target", "method", "arg"},
               [&](std::string_view k, const Value& x, const Where& at) {
                   if (k == "target") {
                       read_string(x, at);
                       target = &x;
                   } else if (k == "method") {
                       method = std::string(read_string(x, at));
                   } else if (k == "arg") {
                       arg = read_int(x, at);
                   }
               });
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
