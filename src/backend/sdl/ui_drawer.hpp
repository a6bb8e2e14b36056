#pragma once
// The screen canvases: images (with their fill), labels and buttons, drawn over
// the world in the canvases' sorting order and, within one canvas, in hierarchy
// order, so later siblings cover earlier ones, as the pointer's hit test assumes.

#include <SDL.h>

#include "backend/sdl/draw_list.hpp"
#include "backend/sdl/geometry.hpp"
#include "backend/sdl/sprite_cache.hpp"
#include "backend/sdl/text_cache.hpp"

namespace crumb {
class World;
class UIImage;
}  // namespace crumb

namespace crumb::sdl {

// A button that cannot be used is shown in this tint (times its own colour).
constexpr Color kUnusableTint{0.78f, 0.78f, 0.78f, 0.5f};

// `record`, when given, hears of every picture drawn. The canvas `except` (the
// parental gate's, which goes over everything else) is left out.
void draw_canvases(SDL_Renderer* r, World& world, const ScreenMap& map, SpriteCache& sprites,
                   TextCache& text, DrawList* record = nullptr, const GameObject* except = nullptr);
// One canvas and what lies in it.
void draw_canvas(SDL_Renderer* r, World& world, const ScreenMap& map, SpriteCache& sprites,
                 TextCache& text, DrawList* record, const GameObject& canvas);

// The filled part of an image on `q` (fill amount 0..1): horizontal from the left,
// vertical from the bottom, radial clockwise from twelve o'clock.
void draw_filled_image(SDL_Renderer* r, SDL_Texture* texture, const Quad& q, SDL_Color color,
                       const UIImage& image, DrawList* record = nullptr);

}  // namespace crumb::sdl
