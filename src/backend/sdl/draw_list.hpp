#pragma once
// A frame's drawing as a flat list: which picture went where, turned how far,
// mirrored or not, tinted how, and whether it was a mask or drawn through masks.
// The scene renderer fills one when asked to (the draw benchmark), and
// `replay_plain` draws the same list with nothing but SDL's own copy calls: the
// yardstick against which the renderer's cost is measured.

#include <SDL.h>

#include <vector>

#include "backend/sdl/geometry.hpp"
#include "platform/components.hpp"

namespace crumb::sdl {

struct DrawCommand {
    bool is_mask = false;            // a mask's silhouette: shapes coverage, shows nothing
    SDL_Texture* texture = nullptr;  // null: a plain rectangle in the tint
    SDL_Rect src{};                  // texels of the picture shown
    SDL_FRect dst{};                 // the unturned rectangle on screen
    double angle = 0;                // degrees clockwise on screen, about dst's centre
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color tint{};
    MaskInteraction mask = MaskInteraction::None;
};

class DrawList {
public:
    // A new frame: the black bars and the camera's background in `view`.
    void begin(SDL_Color background, const SDL_Rect& view);
    void add(SDL_Texture* texture, const Quad& quad, SDL_Color tint, UvRect uv = {},
             MaskInteraction mask = MaskInteraction::None);
    void add_mask(SDL_Texture* texture, const Quad& quad);

    const std::vector<DrawCommand>& commands() const { return m_commands; }
    SDL_Color background() const { return m_background; }
    const SDL_Rect& view() const { return m_view; }
    // Distinct pictures the frame used.
    std::size_t textures() const;

private:
    DrawCommand command(SDL_Texture* texture, const Quad& quad, SDL_Color tint, UvRect uv) const;

    std::vector<DrawCommand> m_commands;
    SDL_Color m_background{};
    SDL_Rect m_view{};
};

// Draws the list onto the renderer's current target the plainest way SDL offers:
// clear, fill the background, then one SDL_RenderCopyExF per picture in order.
// Masks are left out and masked pictures drawn whole: no composition at all.
void replay_plain(SDL_Renderer* renderer, const DrawList& list);

}  // namespace crumb::sdl
