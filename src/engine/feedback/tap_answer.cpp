/*
 * Answers a press that nothing live took, either by shaking the object under it and playing a
 * sound or by moving a particle effect to the spot. unanswered makes the choice and wiggle only
 * records the starting angles; the turning happens in frame, which has to be called repeatedly for
 * a shake to move and end. Sound and particles share one instantiated object, remembered by id and
 * made on first need.
 */
#include "engine/feedback/tap_answer.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/scene/world.hpp"

namespace crumb {

namespace {

constexpr std::string_view kTemplate = "tap_answer";

bool visible(const GameObject& o) {
    if (auto* r = o.get<SpriteRenderer>();
        r && r->is_active_and_enabled() && r->sprite && r->color.a > 0.05f)
        return true;
    if (auto* i = o.get<UIImage>(); i && i->is_active_and_enabled() && i->color.a > 0.05f)
        return true;
    return false;
}

// Children are searched too, because turning the parent carries their colliders round with it.
bool any_live_collider(const GameObject& o) {
    for (auto& c : o.components()) {
        const auto k = c->kind();
        if ((k == ComponentKind::BoxCollider || k == ComponentKind::PolygonCollider) &&
            !c->is_removed() && c->is_active_and_enabled())
            return true;
    }
    for (const GameObject* child : o.transform().children())
        if (any_live_collider(*child)) return true;
    return false;
}

// Checks the object and its ancestors, since a tween or animator higher up can move it as well.
bool animated(World& world, const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->transform().parent()) {
        if (world.tween_runner().count(*p) > 0) return true;
        if (auto* a = p->get<Animator>(); a && a->is_active_and_enabled()) return true;
    }
    return false;
}

}  // namespace

void TapAnswer::scene_opened() {
    m_answer = 0;
    m_wiggles.clear();
}

bool TapAnswer::on(World& world) {
    // The setting is read once; -1 means not read yet, and scene_opened leaves the result as it
    // is.
    if (m_on < 0) m_on = world.setting("feedback.taps") == "true" ? 1 : 0;
    return m_on == 1;
}

GameObject* TapAnswer::resting_at(World& world, Vec2 screen) const {
    // The topmost picture whose collider (live or not) is under the finger.
    const Vec3 w = world.main_camera().screen_to_world({screen.x, screen.y, 0});
    GameObject* best = nullptr;
    int best_order = 0;
    for (GameObject* o : world.objects()) {
        if (!o->active_in_hierarchy() || o->is_destroyed() || !visible(*o)) continue;
        bool under = false;
        for (auto& c : o->components()) {
            const auto k = c->kind();
            if ((k == ComponentKind::BoxCollider || k == ComponentKind::PolygonCollider) &&
                !c->is_removed() && !static_cast<const Collider&>(*c).is_trigger &&
                static_cast<const Collider&>(*c).contains_world_point({w.x, w.y}))
                under = true;
        }
        if (!under) continue;
        const auto* r = o->get<SpriteRenderer>();
        const int order = r ? r->sorting_order : 0;
        // With >=, the later of two objects with equal sorting order wins. One without a
        // SpriteRenderer counts as order 0.
        if (!best || order >= best_order) best = o, best_order = order;
    }
    return best;
}

GameObject* TapAnswer::answer_object(World& world) {
    // The id is resolved on each call, so when the earlier answer object can no longer be found a
    // new instance is made instead of using a stale pointer.
    if (GameObject* o = world.resolve(m_answer)) return o;
    GameObject* o = world.instantiate(kTemplate, nullptr);
    if (!o) {
        m_on = 0;  // no answer in this content: taps stay as they are
        return nullptr;
    }
    m_answer = o->id();
    return o;
}

void TapAnswer::unanswered(World& world, Vec2 screen, GameObject* ui_resting) {
    if (!on(world) || world.ad_networks().fullscreen_showing()) return;
    GameObject* resting = ui_resting ? ui_resting : resting_at(world, screen);
    GameObject* answer = answer_object(world);
    if (!answer) return;
    if (resting) {
        wiggle(world, *resting);
        if (auto* sound = answer->get<AudioSource>()) sound->play();
        return;
    }
    const Vec3 w = world.main_camera().screen_to_world({screen.x, screen.y, 0});
    answer->transform().set_position({w.x, w.y, 0});
    if (auto* sparkle = answer->get<ParticleSystem>()) sparkle->play();
    char where[48];
    std::snprintf(where, sizeof where, "%.2f, %.2f", static_cast<double>(w.x),
                  static_cast<double>(w.y));
    world.trace("tap", std::string("sparkle at ") + where);
}

void TapAnswer::wiggle(World& world, GameObject& obj) {
    // Something a script may move or that could touch a trigger as it turns is
    // only answered by the sound.
    const bool may_turn = !any_live_collider(obj) && !animated(world, obj);
    world.trace("tap", (may_turn ? "wiggle " : "resting ") + obj.name());
    if (!may_turn) return;
    // One entry per object: frame compares the angle with what the entry itself last set, so a
    // second entry would take the first one's turning for outside movement.
    for (const Wiggle& w : m_wiggles)
        if (w.id == obj.id()) return;  // already wiggling
    const Vec3 base = obj.transform().local_euler_angles();
    m_wiggles.push_back({obj.id(), world.time(), base, base.z});
}

void TapAnswer::frame(World& world) {
    std::erase_if(m_wiggles, [&](Wiggle& w) {
        GameObject* o = world.resolve(w.id);
        if (!o) return true;
        Vec3 e = o->transform().local_euler_angles();
        // Something else turned it meanwhile: it is theirs now.
        if (e.z != w.last_z) return true;
        const double t = world.time() - w.start;
        if (t >= kWiggleSeconds) {
            // Written back from the stored base rather than worked out, so no rounding remains
            // from the swings.
            o->transform().set_local_euler_angles(w.base);
            return true;
        }
        const double k = 1 - t / kWiggleSeconds;
        // A sine with a 0.12 s period under a linearly shrinking height, so three swings fit in
        // 0.36 s. At t = 0.03 the sine is 1 and k is 1 - 0.03 / 0.36, about 0.917, which puts the
        // object about 6.4 degrees from its base.
        e.z = w.base.z +
              static_cast<float>(kWiggleDegrees * k * std::sin(t * 2 * std::numbers::pi / 0.12));
        o->transform().set_local_euler_angles(e);
        w.last_z = e.z;
        return false;
    });
}

}  // namespace crumb
