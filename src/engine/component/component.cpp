/*
 * Carries the behaviour common to components, and that of the scripts, buttons, sounds, particles,
 * cameras and colliders built on them. Much of it is forwarding: world_of reaches the World
 * through the owning game object, and the World schedules calls and routines, delivers messages
 * and writes the trace. Sound and particle methods update their own playing flag where it applies,
 * trace the request and then pass it to the world's backend. Cameras and colliders work out their
 * geometry from the current transform on each call and store none of it.
 */
#include "platform/component.hpp"

#include "engine/scene/world.hpp"
#include "platform/components.hpp"
#include "platform/game_object.hpp"
#include "platform/script.hpp"

namespace crumb {

namespace {
World& world_of(const Component& c) {
    // The cast is unchecked: the component must have an owner, and that owner's context must
    // really be a World.
    return static_cast<World&>(c.game_object().ctx());
}
}  // namespace

Transform& Component::transform() const {
    return m_owner->transform();
}

void Component::set_enabled(bool on) {
    if (on == m_enabled) return;
    // The flag changes before either hook runs, so both see the new state. The component's own
    // hook comes first; the world is told only if there is an owner to reach it through.
    m_enabled = on;
    on_enabled_changed();
    if (m_owner) world_of(*this).on_enabled_changed(*this);
}

bool Component::is_active_and_enabled() const {
    return m_enabled && !m_removed && m_owner && m_owner->active_in_hierarchy();
}

// --- Script ------------------------------------------------------------------------

Context& Script::ctx() const {
    return game_object().ctx();
}

bool Script::has_method(std::string_view method) const {
    return script_class().method(method) != nullptr;
}

bool Script::call(std::string_view method, std::optional<int> arg) {
    const MethodSlot* slot = script_class().method(method);
    if (!slot) return false;
    // A missing argument arrives as 0, so the method cannot tell it from an explicit 0.
    slot->call(*this, arg.value_or(0));
    return true;
}

void Script::invoke(std::string_view method, double seconds) {
    world_of(*this).schedule_call(*this, method, seconds);
}
void Script::cancel_invoke(std::string_view method) {
    world_of(*this).cancel_call(*this, method);
}
void Script::start_routine(std::string_view name) {
    world_of(*this).start_named_routine(*this, name);
}
void Script::start_routine(Routine routine, std::string_view name) {
    world_of(*this).start_routine(*this, std::move(routine), name);
}
void Script::stop_routine(std::string_view name) {
    world_of(*this).stop_routine(*this, name);
}
void Script::stop_all_routines() {
    world_of(*this).stop_all_routines(*this);
}

// --- UI ------------------------------------------------------------------------------

void UIImage::set_fill_amount(float f) {
    m_fill = f < 0 ? 0 : (f > 1 ? 1 : f);
}

void UIButton::click() {
    if (!is_active_and_enabled() || !interactable) return;
    auto& world = world_of(*this);
    // Copies: a binding may destroy or rebind this button.
    auto bindings = this->bindings;
    auto listeners = m_listeners;
    // Each target is checked just before its own message, because an earlier binding may have
    // destroyed it.
    for (auto& b : bindings)
        if (b.target && !b.target->is_destroyed()) world.send_message(*b.target, b.method, b.arg);
    for (auto& l : listeners) l();
}

void SpriteButton::tap() {
    if (!is_active_and_enabled()) return;
    if (binding.target && !binding.target->is_destroyed())
        world_of(*this).send_message(*binding.target, binding.method, binding.arg);
}

// --- sound and particles ---------------------------------------------------------------

void AudioSource::play() {
    auto& world = world_of(*this);
    // Without a clip the source does not count as playing. The request is still traced, but the
    // backend is not called.
    m_playing = clip != nullptr;
    world.trace("sound", "play " + game_object().name());
    if (clip) world.backend().play_audio(*this, *clip, false);
}

void AudioSource::stop() {
    auto& world = world_of(*this);
    m_playing = false;
    world.trace("sound", "stop " + game_object().name());
    world.backend().stop_audio(*this);
}

// Plays the clip passed in, not the source's own, and leaves m_playing as it was.
void AudioSource::play_one_shot(const AudioClip* c) {
    auto& world = world_of(*this);
    world.trace("sound", "play " + game_object().name() + (c ? " " + c->name : std::string()));
    if (c) world.backend().play_audio(*this, *c, true);
}

void ParticleSystem::play() {
    auto& world = world_of(*this);
    m_playing = true;
    world.trace("particle", "play " + game_object().name());
    world.backend().particles(*this, true);
}

void ParticleSystem::stop() {
    auto& world = world_of(*this);
    m_playing = false;
    world.trace("particle", "stop " + game_object().name());
    world.backend().particles(*this, false);
}

// --- camera ------------------------------------------------------------------------------

namespace {
// The camera's picture is the largest rectangle of its aspect centred on the screen.
struct Viewport {
    // x and y are the margins left beside the picture, w and h its size, all in screen pixels.
    float x, y, w, h;
};
Viewport viewport(const Camera& cam) {
    Vec2 s = cam.game_object().ctx().screen_size();
    float w = s.x, h = s.y;
    // A screen wider than the aspect limits the picture by height, otherwise by width. For 1920 by
    // 1080 and an aspect of 4/3, 1.78 exceeds 1.33, so w is 1440, h stays 1080 and the margins are
    // x 240, y 0.
    if (w / h > cam.aspect)
        w = h * cam.aspect;
    else
        h = w / cam.aspect;
    return {(s.x - w) / 2, (s.y - h) / 2, w, h};
}
}  // namespace

Vec3 Camera::screen_to_world(Vec3 screen) const {
    Viewport v = viewport(*this);
    Vec3 c = transform().position();
    // orthographic_size is half the visible height in world units: with size 5 and a picture 1000
    // pixels high, one pixel is 0.01 units.
    float units_per_pixel = 2 * orthographic_size / v.h;
    // The centre of the picture maps to the camera's position. z is passed through unchanged.
    return {c.x + (screen.x - (v.x + v.w / 2)) * units_per_pixel,
            c.y + (screen.y - (v.y + v.h / 2)) * units_per_pixel, screen.z};
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    Viewport v = viewport(*this);
    Vec3 c = transform().position();
    float pixels_per_unit = v.h / (2 * orthographic_size);
    // x and y reverse screen_to_world; z becomes the offset from the camera's own z.
    return {v.x + v.w / 2 + (world.x - c.x) * pixels_per_unit,
            v.y + v.h / 2 + (world.y - c.y) * pixels_per_unit, world.z - c.z};
}

// --- colliders ------------------------------------------------------------------------------

void Collider::on_enabled_changed() {}

std::vector<Vec2> Collider::world_outline() const {
    std::vector<Vec2> pts = local_outline();
    const Affine& m = transform().local_to_world();
    for (auto& p : pts) {
        // The offset is added in local space, before the matrix, so it turns and scales with the
        // object.
        Vec3 w = m.apply({p.x + offset.x, p.y + offset.y, 0});
        p = {w.x, w.y};
    }
    return pts;
}

bool Collider::contains_world_point(Vec2 p) const {
    // Even-odd rule, so concave outlines pick correctly too.
    std::vector<Vec2> pts = world_outline();
    bool inside = false;
    // j trails i by one and starts at the last point, which brings in the closing edge. With no
    // points the loop body never runs and the answer is false.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vec2 a = pts[i], b = pts[j];
        // An edge counts only if its ends lie on different sides of p's height, so level edges
        // drop out and the division never has a zero divisor. For a unit square around the origin
        // and p at (0, 0), the right edge crosses at 0.5 and flips the result, the left at -0.5
        // does not, so p is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::vector<Vec2> BoxCollider::local_outline() const {
    float hx = size.x / 2, hy = size.y / 2;
    return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

std::vector<Vec2> PolygonCollider::local_outline() const {
    // Explicit points win; then come the renderer's size if both sides are positive, the sprite's
    // size, and finally a unit square.
    if (!points.empty()) return points;
    float hx = 0.5f, hy = 0.5f;
    // The rectangle the sprite is drawn in: its own size unless the renderer sets one.
    if (auto* r = game_object().get<SpriteRenderer>(); r && (r->size.x > 0 && r->size.y > 0)) {
        hx = r->size.x / 2;
        hy = r->size.y / 2;
    } else if (r && r->sprite) {
        hx = r->sprite->width / 2;
        hy = r->sprite->height / 2;
    }
    return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

}  // namespace crumb
