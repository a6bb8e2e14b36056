/*
 * Turns the component settings of an object into components on a GameObject. build_components
 * finds each key in the component_types table and calls the builder named there; the builder adds
 * its component and lets read_fields apply the settings through a static table of keys and
 * lambdas. Box colliders without a size are gathered in m_unsized and sized only after the whole
 * object is read, since its sprite may stand later in the content.
 */
#include "engine/content/scene_loader.hpp"

#include "engine/content/field_table.hpp"
#include "engine/content/value_readers.hpp"
#include "engine/log/log_text.hpp"

namespace crumb {

using namespace content;

// Ties each content key to its kind and its builder. build_components searches it by name,
// kind_name by kind, and the unknown component message lists the names in this order. It is built
// once and then constant, so pointers to its rows stay good.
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

// Searches the table by kind, the reverse of the lookup in build_components: ComponentKind::Camera
// gives "camera". A kind without a row gives "script" instead of failing.
std::string_view SceneLoader::kind_name(ComponentKind kind) {
    for (auto& t : component_types())
        if (t.kind == kind) return t.name;
    return "script";
}

// Builds the components in the order their keys stand in the content. A failure part way leaves
// those already built on obj, as nothing here takes them off again.
void SceneLoader::build_components(GameObject& obj, const Value& v, const Where& w) {
    check_object(v, w);
    // Drops the pointers left from the object before, also when that build ended in a failure, so
    // the sizing step below touches only this object's colliders.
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
            // fail must not return here: type is still null and the calls below go through it.
            fail(w, "unknown component " + quote_name(kind) + " (known: " + list + ")");
        }
        // Several components of one kind are written as a list of settings.
        if (m.value.is_array()) {
            // An empty list is accepted and builds nothing. The index goes into the place, so a
            // refusal in the second entry is reported with index 1.
            for (std::size_t i = 0; i < m.value.size(); ++i)
                (this->*type->build)(obj, m.value[i], w.item(kind, static_cast<int>(i)));
        } else {
            (this->*type->build)(obj, m.value, w.at(kind));
        }
    }
    // A box collider without a size covers the object's sprite as drawn.
    if (m_unsized.empty()) return;
    auto* r = obj.get<SpriteRenderer>();
    // These pointers were taken while more components were still being added, so a component must
    // keep its address once it is on the object.
    for (BoxCollider* b : m_unsized) {
        if (!r || !r->sprite) continue;
        // A renderer size with a side above 0 wins; 0 by 0 stands for the picture's own measures.
        // With a 2 by 3 picture, size [0, 0] gives a 2 by 3 box and size [4, 5] a 4 by 5 box.
        // Without a renderer or picture the collider keeps the size it was made with.
        b->size =
            (r->size.x > 0 || r->size.y > 0) ? r->size : Vec2{r->sprite->width, r->sprite->height};
    }
}

// --- built-in components -------------------------------------------------------------------
//
// Each reader keeps one table of its settings: the key, and what reading it does to the
// thing being built. read_fields refuses keys that are not in the table and reads the
// others in file order through it.

void SceneLoader::add_sprite_renderer(GameObject& obj, const Value& v, const Where& w) {
    // The lambdas capture nothing, so they can sit in a constexpr table; the loader, the
    // component, the value and its place all come in as parameters.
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
    // The component is added before its settings are read, so a setting left out keeps the
    // component's own default.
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
    // Pairs the collider with a flag, because the component alone cannot tell a size that was left
    // out from one that was written. The reference lets the entries write straight into the
    // collider.
    struct Box {
        BoxCollider& c;
        bool sized = false;
    };
    static constexpr Field<Box> fields[] = {
        {"enabled", [](auto& l, auto& b, auto& x, auto& at) { l.enabled(b.c, x, at); }},
        {"size",
         [](auto&, auto& b, auto& x, auto& at) {
             b.c.size = read_size(x, at);
             // Reached only when read_size has accepted the value. A written [0, 0] counts as a
             // size too, and the sprite's does not replace it.
             b.sized = true;
         }},
        {"offset", [](auto&, auto& b, auto& x, auto& at) { b.c.offset = read_vec2(x, at); }},
        {"trigger", [](auto&, auto& b, auto& x, auto& at) { b.c.is_trigger = read_bool(x, at); }},
    };
    Box box{*obj.add<BoxCollider>()};
    read_fields(*this, fields, box, v, w);
    // Has to follow read_fields, which sets the flag. The address is that of the collider itself,
    // not of the local Box, so it outlives this call.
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
             // Points are appended in file order, each with its own index in the place: a bad
             // third point is reported at element 2.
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
        {"ambient", [](auto&, auto& c, auto& x, auto& at) { c.ambient = read_bool(x, at); }},
        {"play_on_awake",
         [](auto&, auto& c, auto& x, auto& at) { c.play_on_awake = read_bool(x, at); }},
        {"volume", [](auto&, auto& c, auto& x, auto& at) { c.volume = read_between(x, at, 0, 1); }},
    };
    read_fields(*this, fields, *obj.add<AudioSource>(), v, w);
}

void SceneLoader::add_particle_system(GameObject& obj, const Value& v, const Where& w) {
    using Limit = ParticleLimits;
    // Bounds come from ParticleLimits, for the checks and for the messages that quote them. Speed,
    // direction and gravity reach equally far either side of 0, while rate, burst and size start
    // at 0.
    static constexpr Field<ParticleSystem> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"color", [](auto&, auto& c, auto& x, auto& at) { c.start_color = read_color(x, at); }},
        {"sprite", [](auto& l, auto& c, auto& x, auto& at) { c.sprite = l.picture(x, at); }},
        {"duration",
         [](auto&, auto& c, auto& x, auto& at) {
             c.duration = read_number(x, at);
             // Written as "not inside the range", so a NaN, for which both comparisons are false,
             // would be refused as well.
             if (!(c.duration >= Limit::kMinDuration && c.duration <= Limit::kMaxDuration))
                 fail(at, "must be from " + number_text(Limit::kMinDuration) + " to " +
                              number_text(Limit::kMaxDuration) + " seconds, got " + describe(x));
         }},
        {"loop", [](auto&, auto& c, auto& x, auto& at) { c.looping = read_bool(x, at); }},
        {"ambient", [](auto&, auto& c, auto& x, auto& at) { c.ambient = read_bool(x, at); }},
        {"play_on_awake",
         [](auto&, auto& c, auto& x, auto& at) { c.play_on_awake = read_bool(x, at); }},
        {"rate", [](auto&, auto& c, auto& x,
                    auto& at) { c.rate = read_between(x, at, 0, Limit::kMaxRate); }},
        {"burst",
         [](auto&, auto& c, auto& x, auto& at) {
             c.burst = read_int(x, at);
             if (c.burst < 0 || c.burst > Limit::kMaxBurst)
                 fail(at, "must be from 0 to " + std::to_string(Limit::kMaxBurst) + ", got " +
                              describe(x));
         }},
        {"lifetime",
         [](auto&, auto& c, auto& x, auto& at) {
             // The lower end is open and the upper one closed: 0 is refused, kMaxLifetime itself
             // passes. read_between would let 0 through.
             c.lifetime = read_above_zero(x, at);
             if (c.lifetime > Limit::kMaxLifetime)
                 fail(at, "must be at most " + number_text(Limit::kMaxLifetime) + " seconds, got " +
                              describe(x));
         }},
        {"speed",
         [](auto&, auto& c, auto& x, auto& at) {
             c.speed = read_between(x, at, -Limit::kMaxSpeed, Limit::kMaxSpeed);
         }},
        {"size", [](auto&, auto& c, auto& x,
                    auto& at) { c.size = read_between(x, at, 0, Limit::kMaxSize); }},
        {"spread",
         [](auto&, auto& c, auto& x, auto& at) { c.spread = read_between(x, at, 0, 360); }},
        {"direction",
         [](auto&, auto& c, auto& x, auto& at) {
             c.direction = read_between(x, at, -Limit::kMaxDirection, Limit::kMaxDirection);
         }},
        {"gravity",
         [](auto&, auto& c, auto& x, auto& at) {
             c.gravity = read_between(x, at, -Limit::kMaxGravity, Limit::kMaxGravity);
         }},
        {"order", [](auto&, auto& c, auto& x, auto& at) { c.sorting_order = read_int(x, at); }},
    };
    read_fields(*this, fields, *obj.add<ParticleSystem>(), v, w);
}

void SceneLoader::add_camera(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<Camera> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"size",
         [](auto&, auto& c, auto& x, auto& at) {
             // The least half-height is 1/64, or 0.015625, so 0.01 and 0 are refused; the upper
             // end is the 10000 that sizes share.
             c.orthographic_size = read_between(x, at, Ranges::kMinCameraSize, Ranges::kSize);
         }},
        {"aspect",
         [](auto&, auto& c, auto& x, auto& at) {
             c.aspect = read_between(x, at, Ranges::kMinAspect, Ranges::kMaxAspect);
         }},
        {"background", [](auto&, auto& c, auto& x, auto& at) { c.background = read_color(x, at); }},
    };
    read_fields(*this, fields, *obj.add<Camera>(), v, w);
}

}  // namespace crumb
