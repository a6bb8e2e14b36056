#pragma once
// Colliders, trigger volumes and pointer picking for one world.
//
// Contacts: when an enabled collider of an active object starts to overlap an
// enabled trigger (of another object), `on_enter(trigger, other)` is reported once
// per overlap; leaving, or disabling either side, ends the overlap so that a new
// contact reports again. Only colliders marked changed since the last pass are
// re-tested, through a dynamic AABB tree (Box2D's b2DynamicTree) and exact convex
// tests (b2TestOverlap). The rules and the choices behind them: docs/physics.md.

#include <functional>
#include <memory>
#include <vector>

#include "platform/components.hpp"

namespace crumb {

class Physics {
public:
    // Called with (the trigger, the other collider) for every new overlap.
    using EnterFn = std::function<void(Collider& trigger, Collider& other)>;

    explicit Physics(EnterFn on_enter);
    ~Physics();

    // The collider was added, moved (its object or an ancestor), enabled, disabled,
    // or its object was activated or deactivated.
    void mark_changed(Collider& c);
    // The collider is going away (before its memory is freed).
    void remove(Collider& c);
    // Re-tests changed colliders and reports new overlaps.
    void detect();
    // The topmost enabled collider of an active object under the world point, or
    // null: highest sorting order of the object's sprite renderer, then the nearer
    // z (smaller), then the later object in scene order.
    Collider* pick(Vec2 world_point) const;
    void clear();

    std::size_t proxy_count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace crumb
