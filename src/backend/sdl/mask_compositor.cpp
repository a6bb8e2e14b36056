#include "backend/sdl/mask_compositor.hpp"

#include <algorithm>

#include "backend/sdl/driver_quirks.hpp"

namespace crumb::sdl {

namespace {
bool same_shapes(const std::vector<MaskShape>& a, const std::vector<MaskShape>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const MaskShape& x, const MaskShape& y) {
                          if (x.texture != y.texture) return false;
                          for (int i = 0; i < 4; ++i)
                              if (x.quad.corner[i].x != y.quad.corner[i].x ||
                                  x.quad.corner[i].y != y.quad.corner[i].y)
                                  return false;
                          return true;
                      });
}

SDL_Rect bounds_of(const std::vector<MaskShape>& masks, const SDL_Rect& clip) {
    SDL_Rect all{0, 0, 0, 0};
    for (const MaskShape& m : masks) {
        SDL_Rect r = enclosing(m.quad.bounds());
        if (SDL_RectEmpty(&all))
            all = r;
        else
            SDL_UnionRect(&all, &r, &all);
    }
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_RectEmpty(&all)) intersect(all, clip, out);
    return out;
}

// The picture being composed, times the masks' coverage (or one minus it), in all
// four channels: only the destination's factor counts.
SDL_BlendMode keep_inside() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode keep_outside() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
// A premultiplied picture over the screen; the screen's alpha stays.
SDL_BlendMode over() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}
}  // namespace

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
    m_drawn.clear();
    m_covered = {0, 0, 0, 0};
    m_fresh = false;
    m_held = {};
}

void MaskCompositor::switch_to(SDL_Texture* t) {
    if (m_finish_before_switch) finish_drawing(m_renderer);
    SDL_SetRenderTarget(m_renderer, t);
}

void MaskCompositor::target(SDL_Texture* t, const SDL_Rect& clip) {
    switch_to(t);
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void MaskCompositor::clear(const SDL_Rect& area) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(m_renderer, &area);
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

void MaskCompositor::draw_shapes(const std::vector<MaskShape>& masks, SDL_Color colour) {
    for (const MaskShape& m : masks) {
        SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_BLEND);
        draw_quad(m_renderer, m.texture, m.quad, colour);
    }
}

bool MaskCompositor::build(int width, int height, const SDL_Rect& clip,
                           const std::vector<MaskShape>& masks) {
    if (m_width != width || m_height != height) release();
    if (!ensure(m_cover, width, height)) return false;
    if (m_passes == Passes::Unknown)
        m_passes = SDL_SetTextureBlendMode(m_cover.get(), keep_inside()) == 0 ? Passes::Factors
                                                                              : Passes::Greys;
    bool ok = ensure(m_colour, width, height);
    if (m_passes == Passes::Greys)
        ok = ok && ensure(m_uncovered, width, height) && ensure(m_keep, width, height);
    if (!ok) return false;
    m_width = width;
    m_height = height;
    if (!SDL_RectEquals(&clip, &m_clip)) m_fresh = false;
    if (m_fresh && same_shapes(masks, m_drawn)) return true;

    // Only where the old masks were or the new ones are can the pictures change.
    const SDL_Rect covered = bounds_of(masks, clip);
    SDL_Rect area = clip;
    if (m_fresh) {
        area = covered;
        if (SDL_RectEmpty(&area))
            area = m_covered;
        else if (!SDL_RectEmpty(&m_covered))
            SDL_UnionRect(&area, &m_covered, &area);
    }
    SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
    if (!SDL_RectEmpty(&area)) {
        target(m_cover.get(), area);
        if (m_passes == Passes::Factors) {
            clear(area);
            draw_shapes(masks, {255, 255, 255, 255});
        } else {
            fill(area, 0);
            draw_shapes(masks, {255, 255, 255, 255});
            target(m_uncovered.get(), area);
            fill(area, 255);
            draw_shapes(masks, {0, 0, 0, 255});
        }
        switch_to(screen);
        SDL_RenderSetClipRect(m_renderer, &clip);
        ++m_rebuilds;
    }
    m_clip = clip;
    m_drawn = masks;
    m_covered = covered;
    m_fresh = true;
    return true;
}

void MaskCompositor::composite(const SDL_Rect& run_area, bool inside, const std::string& run_key,
                               const std::function<void(bool)>& draw_run) {
    if (!m_cover || run_area.w <= 0 || run_area.h <= 0) return;
    // Inside: beyond the masks nothing of the run shows.
    SDL_Rect area = run_area;
    if (inside && !intersect(run_area, m_covered, area)) return;
    SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
    SDL_Rect screen_clip;
    SDL_RenderGetClipRect(m_renderer, &screen_clip);
    SDL_Texture* keep_grey = inside ? m_cover.get() : m_uncovered.get();
    SDL_Texture* drop_grey = inside ? m_uncovered.get() : m_cover.get();

    const bool held = m_held.valid && m_held.frame + 1 >= m_frame && m_held.inside == inside &&
                      m_held.masks_drawn == m_rebuilds && SDL_RectEquals(&m_held.area, &area) &&
                      m_held.key == run_key;
    if (!held) {
        ++m_composed;
        target(m_colour.get(), area);
        if (m_passes == Passes::Factors) {
            clear(area);
            draw_run(false);
            stamp(m_cover.get(), area, inside ? keep_inside() : keep_outside());
        } else {
            fill(area, 0);
            draw_run(false);
            stamp(keep_grey, area, SDL_BLENDMODE_MOD);

            target(m_keep.get(), area);
            fill(area, 255);
            draw_run(true);
            stamp(keep_grey, area, SDL_BLENDMODE_MOD);
            stamp(drop_grey, area, SDL_BLENDMODE_ADD);
        }
        m_held = {true, run_key, area, inside, m_rebuilds, m_frame};
    }
    m_held.frame = m_frame;

    switch_to(screen);
    SDL_RenderSetClipRect(m_renderer, &area);
    if (m_passes == Passes::Factors) {
        stamp(m_colour.get(), area, over());
    } else {
        stamp(m_keep.get(), area, SDL_BLENDMODE_MOD);
        stamp(m_colour.get(), area, SDL_BLENDMODE_ADD);
    }
    if (SDL_RectEmpty(&screen_clip))
        SDL_RenderSetClipRect(m_renderer, nullptr);
    else
        SDL_RenderSetClipRect(m_renderer, &screen_clip);
}

}  // namespace crumb::sdl
