#pragma once
// F3, for content authors: every enabled collider's outline (solid green, triggers
// orange), the outline of every UI element that takes the pointer (blue), and the
// name of the object under the pointer.

#include <SDL.h>

#include <string>

#include "backend/sdl/geometry.hpp"
#include "backend/sdl/text_cache.hpp"

namespace crumb {
class World;
class GameObject;
}  // namespace crumb

namespace crumb::sdl {

void draw_debug_overlay(SDL_Renderer* r, World& world, const ScreenMap& map, TextCache& text,
                        const std::string& status);

// What the pointer is over: the topmost UI element that takes the pointer, else
// the topmost collider; null over neither.
const GameObject* object_under(World& world, Vec2 screen_y_up);

}  // namespace crumb::sdl
