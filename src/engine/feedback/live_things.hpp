#pragma once
// What the open scene offers a finger right now, found from the scene itself (no
// scene names it): enabled buttons, and enabled colliders with a script or a
// sprite button, that a tap at their centre would reach; for a thing that moves
// with the pointer, the trigger volume it is most likely meant to go to.
//
// Content may steer it with settings: "hint.never" (names never pointed at: store
// and promotion links, locked items), "hint.first" (names pointed at before any
// other while they are live) and "hint.drop.<name or tag>" (the drop target of
// that item).

#include <string>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/math.hpp"

namespace crumb {

class World;

struct LiveThing {
    ObjectId id = 0;
    std::string name;
    Vec2 screen;         // where a finger would land on it, screen pixels
    bool drags = false;  // it moves with the pointer
    bool ui = false;
};

std::vector<LiveThing> live_things(World& world);

// The trigger volume an item that moves with the pointer goes to, or null.
GameObject* drop_target(World& world, const GameObject& item);

// Whether one of the scene's own hint hands ("indicator..." objects) is showing.
// The hands are looked for again only when the world's roster moves (objects made
// or removed), not among all objects every frame.
class SceneHints {
public:
    bool showing(World& world);

private:
    const World* m_world = nullptr;
    unsigned long m_roster = 0;
    std::vector<const GameObject*> m_hands;
};

// The centre of an object's collider outline, in world units; false without one.
bool collider_centre(const GameObject& obj, bool live_only, Vec2& out);

// A comma list of a setting, e.g. "a, b" -> {"a", "b"}.
std::vector<std::string> setting_list(const World& world, std::string_view key);

}  // namespace crumb
