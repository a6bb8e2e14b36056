#include "backend/sdl/mask_compositor.hpp"

namespace crumb::sdl {

bool MaskCompositor::ensure(TexturePtr& t, int width, int height) {
    if (t && m_width == width && m_height == height) return true;
    t.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                              height));
    if (!t) return false;
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return true;
}

void MaskCompositor::release() {
    m_cover.reset();
    m_uncovered.reset();
    m_colour.reset();
    m_keep.reset();
    m_width = m_height = 0;
}

void MaskCompositor::target(SDL_Texture* t, const SDL_Rect& clip) {
    SDL_SetRenderTarget(m_renderer, t);
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void MaskCompositor::fill(const SDL_Rect& area, Uint8 grey) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, grey, grey, grey, 255);
    SDL_RenderFillRect(m_renderer, &area);
}

void MaskCompositor::stamp(SDL_Texture* t, const SDL_Rect& area, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(t, mode);
    SDL_RenderCopy(m_renderer, t, &area, &area);
}

bool MaskCompositor::build(int width, int height, const SDL_Rect& clip,
                           const std::function<void(SDL_Color)>& draw_masks) {
    if (m_width != width || m_height != height) release();
    bool ok = ensure(m_cover, width, height) && ensure(m_uncovered, width, height) &&
              ensure(m_colour, width, height) && ensure(m_keep, width, height);
    if (!ok) return false;
    m_width = width;
    m_height = height;
    SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
    target(m_cover.get(), clip);
    fill(clip, 0);
    draw_masks({255, 255, 255, 255});
    target(m_uncovered.get(), clip);
    fill(clip, 255);
    draw_masks({0, 0, 0, 255});
    SDL_SetRenderTarget(m_renderer, screen);
    SDL_RenderSetClipRect(m_renderer, &clip);
    return true;
}

void MaskCompositor::composite(const SDL_Rect& area, bool inside,
                               const std::function<void(bool)>& draw_run) {
    if (!m_cover || area.w <= 0 || area.h <= 0) return;
    SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
    SDL_Rect screen_clip;
    SDL_RenderGetClipRect(m_renderer, &screen_clip);
    SDL_Texture* keep_grey = inside ? m_cover.get() : m_uncovered.get();
    SDL_Texture* drop_grey = inside ? m_uncovered.get() : m_cover.get();

    target(m_colour.get(), area);
    fill(area, 0);
    draw_run(false);
    stamp(keep_grey, area, SDL_BLENDMODE_MOD);

    target(m_keep.get(), area);
    fill(area, 255);
    draw_run(true);
    stamp(keep_grey, area, SDL_BLENDMODE_MOD);
    stamp(drop_grey, area, SDL_BLENDMODE_ADD);

    SDL_SetRenderTarget(m_renderer, screen);
    SDL_RenderSetClipRect(m_renderer, &area);
    stamp(m_keep.get(), area, SDL_BLENDMODE_MOD);
    stamp(m_colour.get(), area, SDL_BLENDMODE_ADD);
    if (SDL_RectEmpty(&screen_clip))
        SDL_RenderSetClipRect(m_renderer, nullptr);
    else
        SDL_RenderSetClipRect(m_renderer, &screen_clip);
}

}  // namespace crumb::sdl
