#pragma once
// Scene objects: a name, a tag, an active flag, a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace crumb {

class Context;
class GameObject;

using ObjectId = std::uint64_t;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    Vec3 position() const;  // world
    inline void set_position(Vec3 p);
    Vec3 local_position() const { return m_local_position; }
    inline void set_local_position(Vec3 p);

    Vec3 euler_angles() const;  // world, degrees
    void set_euler_angles(Vec3 e);
    Vec3 local_euler_angles() const { return m_local_euler; }
    void set_local_euler_angles(Vec3 e);

    Vec3 local_scale() const { return m_local_scale; }
    void set_local_scale(Vec3 s);

    Vec3 right() const;  // world x axis of the object
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    const Affine& local_to_world() const;
    Quat world_rotation() const;

    GameObject* parent() const { return m_parent; }
    // Keeps the object's place in the world when keep_world is true.
    void set_parent(GameObject* parent, bool keep_world = true);
    // This is the live list, not a copy: a loop that reparents children while walking it changes
    // the vector under its own iterators.
    const std::vector<GameObject*>& children() const { return m_children; }

private:
    friend class GameObject;
    friend class EngineAccess;
    // Moves are the commonest change: only what depends on them is told.
    inline void changed();
    const Quat& local_rotation() const;
    void tell_dependants();
    void set_position_in_parent(Vec3 world);

    // What a move touches comes first, together.
    GameObject& m_owner;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    mutable bool m_world_dirty = true;
    Vec3 m_local_position;
    Vec3 m_local_euler;
    Vec3 m_local_scale{1, 1, 1};
    mutable Affine m_world;
    // The rotation of m_local_euler and its axes, kept while the angles stay: a
    // moved object seldom turns, and the sines and cosines, then the quaternion
    // products of the axes, were most of a move's cost.
    mutable Quat m_rotation;
    mutable RotatedAxes m_axes;
    mutable Vec3 m_rotation_of;
    mutable bool m_rotation_known = false;
};

class GameObject {
public:
    GameObject(Context& ctx, ObjectId id, std::string name);
    ~GameObject();
    // Copying would leave the transform's owner reference, and the pointers held by parent and
    // children, aimed at the other object.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return m_id; }
    const std::string& name() const { return m_name; }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag);

    bool active_self() const { return m_active; }
    bool active_in_hierarchy() const;
    void set_active(bool active);
    bool is_destroyed() const { return m_destroyed; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Context& ctx() const { return m_ctx; }

    // First component of type T (built-in component or script class), or null.
    template <class T>
    T* get() const {
        for (auto& c : m_components) {
            // A removed component stays in the list until the end of the frame, so it has to be
            // passed over here. Disabled ones are still returned.
            if (c->is_removed()) continue;
            // A type with its own kKind is matched by comparing tags. Others, such as script
            // classes, go through dynamic_cast, which also accepts base types: get<Collider>()
            // finds a BoxCollider or a PolygonCollider, whichever comes first.
            if constexpr (requires { T::kKind; }) {
                if (c->kind() == T::kKind) return static_cast<T*>(c.get());
            } else {
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            }
        }
        return nullptr;
    }
    Component* get(ComponentKind kind) const;

    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves c empty; the caller gets a pointer it does not own.
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    void attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Transform;
    friend class EngineAccess;

    // The flags and the transform first: a move reads and writes them alone.
    Context& m_ctx;
    ObjectId m_id;
    bool m_active = true;
    bool m_destroyed = false;
    bool m_persistent = false;
    // Set once the object has had a collider: only then does the world hear of
    // its moves (the contacts follow them).
    bool m_moves_watched = false;
    Transform m_transform;
    std::string m_name;
    std::string m_tag = "Untagged";
    std::vector<std::unique_ptr<Component>> m_components;
};

inline void Transform::changed() {
    m_world_dirty = true;
    if (!m_children.empty() || m_owner.m_moves_watched) tell_dependants();
}

inline void Transform::set_local_position(Vec3 p) {
    m_local_position = p;
    changed();
}

inline void Transform::set_position(Vec3 p) {
    if (m_parent)
        set_position_in_parent(p);
    else
        set_local_position(p);
}

}  // namespace crumb
