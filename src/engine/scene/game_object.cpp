/*
 * Keeps a game object's tag, active flag, components and place in the tree, and tells the World
 * when these change. Transforms store position, angles and scale relative to the parent; world
 * values are worked out on demand up the chain of parents, with the matrix and the local rotation
 * cached. Setters write the local field first and then call changed(), so that stale matrices get
 * rebuilt.
 */
#include "platform/game_object.hpp"

#include <algorithm>
#include <cstring>

#include "engine/scene/engine_access.hpp"
#include "engine/scene/world.hpp"
#include "platform/components.hpp"
#include "platform/script.hpp"

namespace crumb {

namespace {
// The engine's only Context is its World.
World& world_of(const GameObject& o) {
    return static_cast<World&>(o.ctx());
}
}  // namespace

GameObject::GameObject(Context& ctx, ObjectId id, std::string name)
    : m_ctx(ctx), m_id(id), m_transform(*this), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_tag(std::string tag) {
    if (tag == m_tag) return;
    std::string old = std::move(m_tag);
    m_tag = std::move(tag);
    world_of(*this).on_tag_changed(*this, old);
}

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->m_transform.m_parent)
        if (!o->m_active) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active == m_active) return;
    m_active = active;
    world_of(*this).on_active_changed(*this);
}

// Components marked as removed may still be in the list and are passed over. Of several of one
// kind the first in the list is returned, and null when there is none.
Component* GameObject::get(ComponentKind kind) const {
    for (auto& c : m_components)
        if (!c->is_removed() && c->kind() == kind) return c.get();
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The reference is taken before the move empties c, and the owner is set before the World
    // hears of the component.
    Component& ref = *c;
    EngineAccess::set_owner(ref, this);
    m_components.push_back(std::move(c));
    world_of(*this).on_component_attached(ref);
}

// --- Transform -----------------------------------------------------------------

void Transform::tell_dependants() {
    // The world matrix of everything below is stale too; colliders follow.
    for (GameObject* c : m_children) c->transform().changed();
    if (m_owner.m_moves_watched) world_of(m_owner).on_transform_changed(m_owner);
}

// Rebuilds the rotation and its axes only when the angles differ from those of the last build.
// Going from 0 to -0 rebuilds too, though the two compare equal as floats.
const Quat& Transform::local_rotation() const {
    // Bit for bit: the same angles give the same rotation.
    if (!m_rotation_known || std::memcmp(&m_rotation_of, &m_local_euler, sizeof(Vec3)) != 0) {
        m_rotation = Quat::from_euler(m_local_euler);
        m_axes = RotatedAxes::of(m_rotation);
        m_rotation_of = m_local_euler;
        m_rotation_known = true;
    }
    return m_rotation;
}

const Affine& Transform::local_to_world() const {
    if (m_world_dirty) {
        local_rotation();  // brings m_axes up to date
        Affine local = Affine::compose(m_local_position, m_axes, m_local_scale);
        m_world = m_parent ? m_parent->transform().local_to_world() * local : local;
        m_world_dirty = false;
    }
    return m_world;
}

Vec3 Transform::position() const {
    if (!m_parent) return m_local_position;
    return local_to_world().translation();
}

void Transform::set_position_in_parent(Vec3 world) {
    // Needs a parent: m_parent is used without a test.
    set_local_position(m_parent->transform().local_to_world().inverse().apply(world));
}

Quat Transform::world_rotation() const {
    Quat q = local_rotation();
    // Each parent's rotation goes on the left, so it acts after those below it.
    for (GameObject* p = m_parent; p; p = p->transform().m_parent)
        q = p->transform().local_rotation() * q;
    return q;
}

namespace {
// True for no parent at all. The test is for exact zeros, so a parent turned by 360 degrees counts
// as rotated.
bool parents_unrotated(const GameObject* p) {
    for (; p; p = p->transform().parent()) {
        Vec3 e = p->transform().local_euler_angles();
        if (e.x != 0 || e.y != 0 || e.z != 0) return false;
    }
    return true;
}
}  // namespace

Vec3 Transform::euler_angles() const {
    // Without rotated parents the angles are exactly the ones set, as written.
    if (parents_unrotated(m_parent)) return m_local_euler;
    return world_rotation().to_euler();
}

void Transform::set_euler_angles(Vec3 e) {
    if (parents_unrotated(m_parent)) {
        set_local_euler_angles(e);
        return;
    }
    Quat parent = m_parent->transform().world_rotation();
    set_local_euler_angles((parent.inverse() * Quat::from_euler(e)).to_euler());
}

void Transform::set_local_euler_angles(Vec3 e) {
    m_local_euler = e;
    changed();
}

void Transform::set_local_scale(Vec3 s) {
    m_local_scale = s;
    changed();
}

Vec3 Transform::right() const {
    Vec3 r = world_rotation().rotate({1, 0, 0});
    return r;
}

Vec3 Transform::transform_point(Vec3 local) const {
    return local_to_world().apply(local);
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    return local_to_world().inverse().apply(world);
}

void Transform::set_parent(GameObject* parent, bool keep_world) {
    if (parent == m_parent || parent == &m_owner) return;
    for (GameObject* p = parent; p; p = p->transform().m_parent)
        if (p == &m_owner) return;  // would make a cycle

    // World values are read while the old parent is still linked; afterwards the walk up would go
    // through the new one.
    Vec3 world_pos = position();
    Quat world_rot = world_rotation();
    const bool was_unrotated = parents_unrotated(m_parent);
    Affine world = local_to_world();
    if (m_parent) std::erase(m_parent->transform().m_children, &m_owner);
    m_parent = parent;
    if (parent) parent->transform().m_children.push_back(&m_owner);
    world_of(m_owner).on_hierarchy_changed();

    if (keep_world) {
        if (parent) {
            const Affine& pw = parent->transform().local_to_world();
            Affine inv = pw.inverse();
            m_local_position = inv.apply(world_pos);
            Quat pr = parent->transform().world_rotation();
            // Under a rotated parent its rotation is taken off. If only the old parents were
            // rotated, the world angles become the local ones. If neither were, the angles stay
            // exactly as written, without a trip through a quaternion.
            if (!parents_unrotated(parent))
                m_local_euler = (pr.inverse() * world_rot).to_euler();
            else if (!was_unrotated)
                m_local_euler = world_rot.to_euler();
            // Scale: the world size divided by the parent's, per axis.
            auto len = [](Vec3 v) { return v.length(); };
            Vec3 ws{len(world.apply_vector({1, 0, 0})), len(world.apply_vector({0, 1, 0})),
                    len(world.apply_vector({0, 0, 1}))};
            Vec3 ps{len(pw.apply_vector({1, 0, 0})), len(pw.apply_vector({0, 1, 0})),
                    len(pw.apply_vector({0, 0, 1}))};
            auto div = [](float a, float b) { return b == 0 ? a : a / b; };
            // Lengths carry no sign, so the old local one is put back: a root scaled by -6 that
            // moves under a parent scaled by 2 gets -3.
            auto sign = [](float v) { return v < 0 ? -1.0f : 1.0f; };
            m_local_scale = {div(ws.x, ps.x) * sign(m_local_scale.x),
                             div(ws.y, ps.y) * sign(m_local_scale.y),
                             div(ws.z, ps.z) * sign(m_local_scale.z)};
        } else {
            m_local_position = world_pos;
            if (!was_unrotated) m_local_euler = world_rot.to_euler();
        }
    }
    // Has to follow the direct writes above, which do not mark the matrix as stale themselves.
    changed();
    world_of(m_owner).on_active_changed(m_owner);  // active in hierarchy may differ now
}

}  // namespace crumb
