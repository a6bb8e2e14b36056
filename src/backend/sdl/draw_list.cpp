/*
 * Turns each quad into the arguments of one SDL copy call and keeps them in drawing order. begin
 * must open every frame, since it drops the previous frame's commands; add and add_mask then
 * append through the shared command helper, and replay_plain walks the result. Commands hold bare
 * texture pointers, so the textures must outlive the list's replay.
 */
#include "backend/sdl/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace crumb::sdl {

void DrawList::begin(SDL_Color background, const SDL_Rect& view) {
    m_commands.clear();
    m_background = background;
    m_view = view;
}

DrawCommand DrawList::command(SDL_Texture* texture, const Quad& q, SDL_Color tint,
                              UvRect uv) const {
    DrawCommand c;
    c.texture = texture;
    c.tint = tint;
    // Corners run bottom-left, bottom-right, top-right, top-left of the upright
    // picture; the bottom edge gives the turn, the edges' handedness the mirror.
    const SDL_FPoint* p = q.corner;
    // u runs along the bottom edge, v up the left one. A quad mirrored left to right, with corners
    // (200,100), (0,100), (0,0), (200,0), has u = (-200,0) and v = (0,-100): the angle is 180 and
    // the cross product +20000, so it is flipped vertically and turned half round, which equals
    // the mirror.
    const float ux = p[1].x - p[0].x, uy = p[1].y - p[0].y;
    const float vx = p[3].x - p[0].x, vy = p[3].y - p[0].y;
    const float w = std::hypot(ux, uy), h = std::hypot(vx, vy);
    const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    c.dst = {cx - w / 2, cy - h / 2, w, h};
    c.angle = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
    if (std::fabs(c.angle) < 1e-3) c.angle = 0;  // upright: SDL's plain copy, not its rotation
    bool flip_v = ux * vy - uy * vx > 0;         // y down: an upright picture's cross is negative
    bool flip_h = uv.u1 < uv.u0;
    if (uv.v1 < uv.v0) flip_v = !flip_v;
    c.flip = static_cast<SDL_RendererFlip>((flip_h ? SDL_FLIP_HORIZONTAL : 0) |
                                           (flip_v ? SDL_FLIP_VERTICAL : 0));
    // A size of 1 x 1 stands in when there is no texture, so src still gets defined values.
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(uv.u0, uv.u1), u1 = std::max(uv.u0, uv.u1);
    const float v0 = std::min(uv.v0, uv.v1), v1 = std::max(uv.v0, uv.v1);
    // Both edges are rounded and the width is their difference, so neighbouring parts meet without
    // overlap: halves of a 101-texel picture become 0 to 51 and 51 to 101. A sliver that rounds to
    // nothing keeps one texel.
    c.src = {static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    c.src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - c.src.x);
    c.src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - c.src.y);
    return c;
}

void DrawList::add(SDL_Texture* texture, const Quad& quad, SDL_Color tint, UvRect uv,
                   MaskInteraction mask) {
    DrawCommand c = command(texture, quad, tint, uv);
    c.mask = mask;
    m_commands.push_back(c);
}

void DrawList::add_mask(SDL_Texture* texture, const Quad& quad) {
    DrawCommand c = command(texture, quad, {255, 255, 255, 255}, {});
    c.is_mask = true;
    m_commands.push_back(c);
}

// Mask pictures count too; plain rectangles, having no texture, do not.
std::size_t DrawList::textures() const {
    std::unordered_set<SDL_Texture*> seen;
    for (const DrawCommand& c : m_commands)
        if (c.texture) seen.insert(c.texture);
    return seen.size();
}

void replay_plain(SDL_Renderer* r, const DrawList& list) {
    // A clip left from earlier drawing would cut the background fill, so it is lifted first. The
    // view becomes the clip only after the fill, to keep pictures off the black bars.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Color bg = list.background();
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(r, &list.view());
    SDL_RenderSetClipRect(r, &list.view());
    for (const DrawCommand& c : list.commands()) {
        if (c.is_mask) continue;
        if (!c.texture) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
            SDL_RenderFillRectF(r, &c.dst);
            continue;
        }
        // Blend mode and modulation belong to the texture, not the call, so they are set again for
        // every command, even when one texture repeats with another tint.
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(c.texture, c.tint.a);
        SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace crumb::sdl
