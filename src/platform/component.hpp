#pragma once
// Base of every component. Components belong to one object; removing one takes
// effect at the end of the frame.

#include <cstdint>

namespace crumb {

class GameObject;
class Transform;

enum class ComponentKind : std::uint8_t {
    Script,
    SpriteRenderer,
    SpriteMask,
    BoxCollider,
    PolygonCollider,
    Animator,
    AudioSource,
    ParticleSystem,
    Canvas,
    UIRect,
    UIImage,
    UIText,
    UIButton,
    SpriteButton,
    EventSystem,
    Camera,
};

using ComponentId = std::uint64_t;

class Component {
public:
    explicit Component(ComponentKind kind) : m_kind(kind) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    ComponentKind kind() const { return m_kind; }
    ComponentId id() const { return m_id; }
    GameObject& game_object() const { return *m_owner; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool is_active_and_enabled() const;
    bool is_removed() const { return m_removed; }

protected:
    virtual void on_enabled_changed() {}

private:
    friend class GameObject;
    friend class EngineAccess;
    ComponentKind m_kind;
    ComponentId m_id = 0;
    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_removed = false;
};

}  // namespace crumb
