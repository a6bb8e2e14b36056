/*
 * Draws runs of pictures through masks by way of scratch textures that cover part of the screen.
 * build brings the masks' coverage up to date and has to succeed first; composite then draws a run
 * into a scratch picture, multiplies it by the coverage and lays it on the screen. compose_ahead
 * and stamp_ahead split that in two, so that the scratch work can be done between begin_offscreen
 * and end_offscreen and the stamping later in the same frame. What each scratch picture holds is
 * remembered, and only the part that changed is drawn again.
 */
#include "backend/sdl/mask_compositor.hpp"

#include <algorithm>

#include "backend/sdl/driver_quirks.hpp"

namespace crumb::sdl {

namespace {
using Shapes = std::vector<MaskShape>;

// Corners are compared exactly, so the slightest movement makes a different shape and leads to a
// redraw.
bool same_shape(const MaskShape& x, const MaskShape& y) {
    if (x.texture != y.texture) return false;
    for (int i = 0; i < 4; ++i)
        if (x.quad.corner[i].x != y.quad.corner[i].x || x.quad.corner[i].y != y.quad.corner[i].y)
            return false;
    return true;
}

bool same_shapes(const Shapes& a, const Shapes& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_shape);
}

// `now` is `before` with shapes added at its end: a pen's new dabs.
bool only_added(const Shapes& before, const Shapes& now) {
    // Nothing before compares with nothing: the pictures may hold shapes of old.
    return !before.empty() && now.size() > before.size() &&
           std::equal(before.begin(), before.end(), now.begin(), same_shape);
}

// Grows `into` to take in `r`; an empty rectangle adds nothing.
void add(SDL_Rect& into, const SDL_Rect& r) {
    if (SDL_RectEmpty(&r)) return;
    if (SDL_RectEmpty(&into))
        into = r;
    else
        SDL_UnionRect(&into, &r, &into);
}

// The union is taken first and clipped once at the end; enclosing rounds outwards, so partly
// covered edge pixels are included.
SDL_Rect bounds_of(Shapes::const_iterator from, Shapes::const_iterator to, const SDL_Rect& clip) {
    SDL_Rect all{0, 0, 0, 0};
    for (auto m = from; m != to; ++m) add(all, enclosing(m->quad.bounds()));
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_RectEmpty(&all)) intersect(all, clip, out);
    return out;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The bounding box of what `outer` has beyond `inner`, which it contains.
SDL_Rect beyond(const SDL_Rect& outer, const SDL_Rect& inner) {
    // For example, {0, 0, 100, 50} beyond {0, 0, 80, 50} is {80, 0, 20, 50}: the other three
    // strips have no width or height. Growth on opposite sides gives the whole of `outer`, since
    // the result is one box.
    SDL_Rect out{0, 0, 0, 0};
    add(out, {outer.x, outer.y, outer.w, inner.y - outer.y});  // above
    add(out, {outer.x, inner.y + inner.h, outer.w,             // below
              outer.y + outer.h - inner.y - inner.h});
    add(out, {outer.x, outer.y, inner.x - outer.x, outer.h});                     // left
    add(out, {inner.x + inner.w, outer.y, outer.x + outer.w - inner.x - inner.w,  // right
              outer.h});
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
    // The source factor is one because blending onto a transparent scratch picture has already
    // multiplied the colours by their alpha; doing it again would darken soft edges.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// Where scratch pictures for `wanted` lie on a width x height screen: a little
// larger, in steps of 64 pixels, so that masked sprites moving a little do not make
// them anew.
SDL_Rect scratch_for(const SDL_Rect& wanted, int width, int height) {
    // A width of 100 becomes 128 and 130 becomes 192, but no more than the screen's. Near the
    // right or bottom edge the rectangle is then shifted back to fit.
    auto step_up = [](int n, int most) { return std::min(most, (n + 63) / 64 * 64); };
    const int w = step_up(wanted.w, width), h = step_up(wanted.h, height);
    return {std::clamp(wanted.x, 0, width - w), std::clamp(wanted.y, 0, height - h), w, h};
}
}  // namespace

// An existing texture is kept whatever its size, so m_scratch may change only after release has
// dropped the old ones.
bool MaskCompositor::ensure(TexturePtr& t) {
    if (t) return true;
    t.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              m_scratch.w, m_scratch.h));
    if (!t) return false;
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return true;
}

// Forgets the records along with the textures: a record left behind would make build or to_compose
// trust pixels that are gone. m_passes stays, as it describes the renderer and not the pictures.
void MaskCompositor::release() {
    m_cover.reset();
    m_uncovered.reset();
    m_colour.reset();
    m_keep.reset();
    m_more.clear();
    m_screen_w = m_screen_h = 0;
    m_scratch = {0, 0, 0, 0};
    m_drawn.clear();
    m_covered = {0, 0, 0, 0};
    m_fresh = false;
    m_held = {};
}

void MaskCompositor::switch_to(SDL_Texture* t) {
    if (m_finish_before_switch) finish_drawing(m_renderer);
    SDL_SetRenderTarget(m_renderer, t);
}

// Until end_offscreen, build and compose_ahead leave a scratch picture as the target and note it
// in m_away. The screen's target is then restored once at the end, or not at all if nothing was
// drawn.
void MaskCompositor::begin_offscreen() {
    m_offscreen = true;
    m_away = false;
    m_screen_target = SDL_GetRenderTarget(m_renderer);
}

void MaskCompositor::end_offscreen() {
    if (m_away) switch_to(m_screen_target);
    m_offscreen = false;
    m_away = false;
}

void MaskCompositor::target(SDL_Texture* t, const SDL_Rect& clip) {
    switch_to(t);
    // Screen coordinates stay valid in the scratch pictures, which lie at m_scratch.
    const SDL_Rect screen{-m_scratch.x, -m_scratch.y, m_screen_w, m_screen_h};
    // With m_scratch at (128, 64) the viewport starts at (-128, -64), so screen point (130, 70)
    // lands on texel (2, 6). Viewport and clip are set after the switch because SDL gives a new
    // target its own.
    SDL_RenderSetViewport(m_renderer, &screen);
    SDL_RenderSetClipRect(m_renderer, &clip);
}

// A filled rectangle and not SDL_RenderClear, which ignores the clip and would wipe the parts
// being kept. Blending is off so that the zeros replace what is there.
void MaskCompositor::clear(const SDL_Rect& area) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(m_renderer, &area);
}

// The alpha is 255 because these pictures are later stamped with SDL_BLENDMODE_ADD, which scales
// the source by its alpha.
void MaskCompositor::fill(const SDL_Rect& area, Uint8 grey) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, grey, grey, grey, 255);
    SDL_RenderFillRect(m_renderer, &area);
}

void MaskCompositor::stamp(SDL_Texture* t, const SDL_Rect& area, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(t, mode);
    // Same size on both sides, so texels are copied one to one. `area` has to lie within
    // m_scratch, or SDL would cut the source and stretch the rest over the whole destination.
    const SDL_Rect from{area.x - m_scratch.x, area.y - m_scratch.y, area.w, area.h};
    SDL_RenderCopy(m_renderer, t, &from, &area);
}

void MaskCompositor::draw_shapes(const std::vector<MaskShape>& masks, SDL_Color colour) {
    for (const MaskShape& m : masks) {
        SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_BLEND);
        draw_quad(m_renderer, m.texture, m.quad, colour);
    }
}

// Returns false when a scratch texture cannot be made. On true, the coverage inside `clip` matches
// `masks`, often without any drawing.
bool MaskCompositor::build(int width, int height, const SDL_Rect& clip,
                           const std::vector<MaskShape>& masks) {
    if (m_screen_w != width || m_screen_h != height || !contains(m_scratch, clip)) {
        // The pictures only ever grow within a scene: a masked sprite moving about
        // makes them anew a few times, not at every step.
        SDL_Rect wanted = clip;
        // The old place is merged in only for an unchanged screen size; after a resize it means
        // nothing.
        if (m_screen_w == width && m_screen_h == height) add(wanted, m_scratch);
        release();
        m_screen_w = width;
        m_screen_h = height;
        m_scratch =
            m_whole_screen ? SDL_Rect{0, 0, width, height} : scratch_for(wanted, width, height);
    }
    if (!ensure(m_cover)) return false;
    // Setting the mode fails on a renderer that cannot do custom blend factors. Such a renderer
    // gets Greys, which needs two more textures but uses only SDL's built-in modes.
    if (m_passes == Passes::Unknown)
        m_passes = SDL_SetTextureBlendMode(m_cover.get(), keep_inside()) == 0 ? Passes::Factors
                                                                              : Passes::Greys;
    bool ok = ensure(m_colour);
    if (m_passes == Passes::Greys) ok = ok && ensure(m_uncovered) && ensure(m_keep);
    if (!ok) return false;
    // Outside the old clip the coverage was not drawn, so a different clip means starting over.
    if (!SDL_RectEquals(&clip, &m_clip)) m_fresh = false;
    if (m_fresh && same_shapes(masks, m_drawn)) return true;

    const SDL_Rect covered = bounds_of(masks.begin(), masks.end(), clip);
    // Shapes only added (a pen's new dabs) are drawn over the others: coverage
    // adds up the same in any order.
    const bool adding = m_fresh && only_added(m_drawn, masks);
    auto first = adding ? masks.begin() + static_cast<long>(m_drawn.size()) : masks.begin();
    // Otherwise only where the old masks were or the new ones are can the pictures change.
    SDL_Rect area = clip;
    if (adding) {
        area = bounds_of(first, masks.end(), clip);
    } else if (m_fresh) {
        // A mask moved from {0, 0, 40, 40} to {20, 0, 40, 40} redraws {0, 0, 60, 40}: the old
        // place has to be cleared as well as the new one drawn.
        area = covered;
        add(area, m_covered);
    }
    SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
    if (!SDL_RectEmpty(&area)) {
        const Shapes drawn(first, masks.end());
        target(m_cover.get(), area);
        if (m_passes == Passes::Factors) {
            if (!adding) clear(area);
            draw_shapes(drawn, {255, 255, 255, 255});
        } else {
            if (!adding) fill(area, 0);
            draw_shapes(drawn, {255, 255, 255, 255});
            // The complement is kept as a picture of its own, white with the shapes in black,
            // because the built-in modes cannot multiply by one minus a texture.
            target(m_uncovered.get(), area);
            if (!adding) fill(area, 255);
            draw_shapes(drawn, {0, 0, 0, 255});
        }
        if (m_offscreen) {
            m_away = true;
        } else {
            switch_to(screen);
            SDL_RenderSetClipRect(m_renderer, &clip);
        }
        // m_changed describes the latest redraw alone, and m_rebuilds counts them; to_compose
        // needs both to tell whether that one area accounts for everything that changed.
        ++m_rebuilds;
        m_changed = area;
    }
    m_clip = clip;
    m_drawn = masks;
    m_covered = covered;
    m_fresh = true;
    return true;
}

// Tells whether the run needs drawing, and in `part` where. False means the scratch picture can be
// stamped as it is.
bool MaskCompositor::to_compose(const Composed& held, const SDL_Rect& area, bool inside,
                                const std::string& run_key, SDL_Rect& part) const {
    part = area;
    // The picture has to date from this frame or the one before, with the same key and the same
    // side of the masks.
    const bool same_run =
        held.valid && held.frame + 1 >= m_frame && held.inside == inside && held.key == run_key;
    if (!same_run) return true;
    // The scratch pictures hold the run as composed then; more than one change of
    // the masks since, and what changed is not known.
    if (held.masks_drawn + 1 < m_rebuilds || !contains(area, held.area)) return true;
    // With masks_drawn at 5 and m_rebuilds at 6, the last change is all that is missing; at 7 the
    // check above has already asked for the whole area. Ground newly gained by `area` is added, as
    // it was not composed before.
    part = {0, 0, 0, 0};
    if (held.masks_drawn != m_rebuilds) intersect(m_changed, area, part);
    add(part, beyond(area, held.area));
    return !SDL_RectEmpty(&part);
}

// Called even when nothing was redrawn, so that the record's frame keeps up and the picture can be
// used again in the next frame.
void MaskCompositor::hold(Composed& held, const SDL_Rect& area, bool inside,
                          const std::string& run_key) {
    if (held.key != run_key) held.key = run_key;
    held.valid = true;
    held.area = area;
    held.inside = inside;
    held.masks_drawn = m_rebuilds;
    held.frame = m_frame;
}

// Draws a run into the slot's scratch picture without touching the screen. It leaves that picture
// as the target, so it belongs between begin_offscreen and end_offscreen. False means the run
// cannot be prepared this way: no coverage yet, no custom blend factors, or no texture.
bool MaskCompositor::compose_ahead(std::size_t slot, const SDL_Rect& run_area, bool inside,
                                   const std::string& run_key,
                                   const std::function<void(bool)>& draw_run) {
    if (!m_cover || m_passes != Passes::Factors) return false;
    if (slot > 0 && m_more.size() < slot) m_more.resize(slot);
    m_most_scratch = std::max(m_most_scratch, slot + 1);
    // Slot 0 shares its picture and record with composite; slot n uses m_more[n - 1].
    TexturePtr& colour = slot == 0 ? m_colour : m_more[slot - 1].colour;
    Composed& held = slot == 0 ? m_held : m_more[slot - 1].held;
    if (!ensure(colour)) return false;
    SDL_Rect area = run_area;
    // Inside: beyond the masks nothing of the run shows, and nothing is stamped
    // (what the picture holds stays for a later frame).
    if (run_area.w <= 0 || run_area.h <= 0 || (inside && !intersect(run_area, m_covered, area)))
        return true;
    SDL_Rect part = area;
    if (to_compose(held, area, inside, run_key, part)) {
        ++m_composed;
        // The clip set here confines draw_run to `part`, so the run may draw all its pictures and
        // the kept pixels stay untouched.
        target(colour.get(), part);
        clear(part);
        draw_run(false);
        stamp(m_cover.get(), part, inside ? keep_inside() : keep_outside());
        m_away = true;
    }
    hold(held, area, inside, run_key);
    return true;
}

void MaskCompositor::stamp_ahead(std::size_t slot) {
    if (slot > 0 && m_more.size() < slot) return;
    SDL_Texture* colour = slot == 0 ? m_colour.get() : m_more[slot - 1].colour.get();
    const Composed& held = slot == 0 ? m_held : m_more[slot - 1].held;
    // A slot whose run had nothing to show was not recorded by compose_ahead, so its frame is an
    // older one and it is skipped here.
    if (!colour || !held.valid || held.frame != m_frame || SDL_RectEmpty(&held.area)) return;
    SDL_Rect screen_clip;
    SDL_RenderGetClipRect(m_renderer, &screen_clip);
    SDL_RenderSetClipRect(m_renderer, &held.area);
    stamp(colour, held.area, over());
    // SDL reports an empty rectangle when clipping is off; setting that back as a clip would not
    // restore it, so null is passed.
    if (SDL_RectEmpty(&screen_clip))
        SDL_RenderSetClipRect(m_renderer, nullptr);
    else
        SDL_RenderSetClipRect(m_renderer, &screen_clip);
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
    // These two matter to the Greys path alone; with Factors m_uncovered is not made and stays
    // null.
    SDL_Texture* keep_grey = inside ? m_cover.get() : m_uncovered.get();
    SDL_Texture* drop_grey = inside ? m_uncovered.get() : m_cover.get();

    SDL_Rect part = area;
    if (to_compose(m_held, area, inside, run_key, part)) {
        ++m_composed;
        target(m_colour.get(), part);
        if (m_passes == Passes::Factors) {
            clear(part);
            draw_run(false);
            stamp(m_cover.get(), part, inside ? keep_inside() : keep_outside());
        } else {
            fill(part, 0);
            draw_run(false);
            stamp(keep_grey, part, SDL_BLENDMODE_MOD);

            target(m_keep.get(), part);
            fill(part, 255);
            draw_run(true);
            stamp(keep_grey, part, SDL_BLENDMODE_MOD);
            // m_keep becomes its value times the coverage, plus the rest. At a quarter coverage,
            // where draw_run left black, that is 0 * 0.25 + 0.75, so three quarters of the screen
            // shows through; with no coverage it is 1 and the screen is unchanged.
            stamp(drop_grey, part, SDL_BLENDMODE_ADD);
        }
        switch_to(screen);
    }
    hold(m_held, area, inside, run_key);

    SDL_RenderSetClipRect(m_renderer, &area);
    if (m_passes == Passes::Factors) {
        stamp(m_colour.get(), area, over());
    } else {
        // The order matters: the screen is first dimmed by m_keep and then the run's colour is
        // added; the other way round would dim the run too.
        stamp(m_keep.get(), area, SDL_BLENDMODE_MOD);
        stamp(m_colour.get(), area, SDL_BLENDMODE_ADD);
    }
    if (SDL_RectEmpty(&screen_clip))
        SDL_RenderSetClipRect(m_renderer, nullptr);
    else
        SDL_RenderSetClipRect(m_renderer, &screen_clip);
}

}  // namespace crumb::sdl
