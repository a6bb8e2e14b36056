#pragma once
// The paint tiles a cone (or a reveal-only sheet) lays over a picture: a grid of
// copies of the template "msk", each a collider with a sprite mask that starts
// switched off. Touching a tile switches its mask on, so the colour drawn only
// inside masks shows there, and its collider off, so it counts once.

#include <string_view>

#include "platform/context.hpp"
#include "platform/math.hpp"

namespace paint_grid {

// Cells of the cone grids and of the finer reveal-only grids, in world units.
inline constexpr float kConeStep = 0.45f;
inline constexpr float kRevealStep = 0.18f;

// Rows from `start`'s y downwards while above `end`'s y, tiles from `start`'s x
// rightwards while left of `end`'s x; the coordinates are accumulated in single
// precision, one step at a time. Returns how many tiles were made.
int build(crumb::Context& ctx, crumb::Vec3 start, crumb::Vec3 end, float step);

// Reveals the tile whose collider touched, when its object carries `tag`.
// Returns whether it was a tile (an object with another tag is left alone).
bool reveal(crumb::GameObject& touched, std::string_view tag);

}  // namespace paint_grid
