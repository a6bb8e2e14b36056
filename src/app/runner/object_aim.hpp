#pragma once
// Finding an object by the names scenarios use, and the screen point a finger
// aims at to press it. The headless runner's tap lines and the window's probe
// (app/probe) share these, so a driver outside the game taps where a scenario would.

#include <string>

#include "engine/scene/world.hpp"

namespace crumb::object_aim {

// "NAME", "@ClassName" (the object of that class's script), "#tag" (the first
// object of the tag whose collider is live); null when none.
GameObject* resolve(World& world, const std::string& name);
// As resolve, or "PARENT/CHILD" for an active child by its name under an object.
GameObject* resolve_path(World& world, const std::string& path);
// Drawing pixels (y up) a tap on the object aims at: the middle of its enabled
// collider's box, else of its UI rectangle, else its position.
Vec2 aim_point(World& world, const GameObject& obj);
// The first enabled collider of the object, or null.
Collider* enabled_collider(const GameObject& obj);

}  // namespace crumb::object_aim
