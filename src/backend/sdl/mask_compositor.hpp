#pragma once
// Sprite masks on a renderer without a stencil buffer.
//
// Where the renderer offers blend factors of our own choosing (OpenGL), one
// coverage picture and one scratch picture do it. The enabled masks are drawn
// into M, transparent elsewhere, so its alpha is their coverage m together. A
// run of consecutive masked sprites with the same interaction is drawn normally
// into R, cleared to transparent, so R holds their colour premultiplied by their
// coverage a, and a itself. With k = m for "inside" and k = 1 - m for "outside":
//   R *= k                      (every channel, from M's alpha)
//   screen = R + screen * (1 - R.a)
// which is screen * (1 - k a) + k * colour * a: the sprites blended over the
// screen with their coverage multiplied by the mask's.
//
// The software renderer (offscreen) has only blend, add and modulate, so there
// the masks are drawn into two grey pictures: M, white shapes on black, and its
// complement 1 - m, black shapes on white; and the run twice:
//   C: the sprites blended onto opaque black, i.e. colour times a;
//   K: the sprites in black onto opaque white, i.e. 1 - a.
//   C *= k                      (modulate by M or by its complement)
//   K  = K * k + (1 - k)        (modulate, then add the other grey picture)
//   screen = screen * K + C     (modulate, then add)
// the same result in more passes. Either way several masks are one coverage
// picture, so overlapping masks do not darken or double anything. Every pass is
// limited to the bounding box of the run, and for "inside" to the masks'
// bounding box too (beyond it nothing of the run shows).
//
// The coverage pictures are kept from frame to frame: they are drawn again only
// when the masks change (a picture, a place, a size), and then only over the area
// the old and the new masks touch.
//
// With blend factors a run's scratch picture needs nothing of the screen, so the
// coverage and every masked run of a frame (each in a scratch picture of its own)
// are drawn before the screen's drawing starts, and the screen's drawing only
// stamps them: the render target leaves the screen once and comes back once, and
// a driver that must finish drawing before each switch (llvmpipe) waits only for
// small offscreen work, never for the screen's.

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/sdl/driver_quirks.hpp"
#include "backend/sdl/geometry.hpp"
#include "backend/sdl/sdl_handles.hpp"

namespace crumb::sdl {

// One mask's silhouette: its picture and where it lies on the screen.
struct MaskShape {
    SDL_Texture* texture = nullptr;
    Quad quad{};
};

class MaskCompositor {
public:
    // `quirks`: whether the driver must have drawn everything before the render
    // target changes, and whether render targets must all be the screen's size.
    explicit MaskCompositor(SDL_Renderer* renderer, const DriverQuirks& quirks = {})
        : m_renderer(renderer),
          m_finish_before_switch(quirks.finish_before_target_switch),
          m_whole_screen(quirks.one_size_for_render_targets) {}

    // Brings the coverage pictures up to this frame's masks. `clip` is the camera's
    // picture; nothing outside it is drawn. False when no scratch picture can be made.
    bool build(int width, int height, const SDL_Rect& clip, const std::vector<MaskShape>& masks);
    // The masks' bounding box on the screen, within the clip; empty when none shows.
    const SDL_Rect& covered() const { return m_covered; }
    // How many times the coverage pictures were drawn (not just kept).
    unsigned long rebuilds() const { return m_rebuilds; }
    // How many runs were composed (drawn into the scratch pictures, not just kept).
    unsigned long composed() const { return m_composed; }
    // The most scratch pictures held at once (one per masked run composed ahead).
    std::size_t most_scratch_pictures() const { return m_most_scratch; }

    // Between these two, build and compose_ahead leave the render target on their
    // own pictures; end_offscreen goes back to the target there was before.
    void begin_offscreen();
    void end_offscreen();

    // Draws a run of sprites onto the current screen target (null), only inside
    // (or only outside) the masks. `draw_run(black)` draws the run normally, or
    // all in black with its own alpha. `run_area` bounds the run on the screen.
    // `run_key` says what the run draws (pictures, places, colours): when it, the
    // area and the masks are as at the last composition, the scratch pictures
    // still hold the run and only the last two stamps are made.
    void composite(const SDL_Rect& run_area, bool inside, const std::string& run_key,
                   const std::function<void(bool)>& draw_run);

    // Whether runs can be composed before the screen's drawing (blend factors).
    bool composes_ahead() const { return m_passes == Passes::Factors; }
    // The `slot`-th masked run of the frame, composed into its own scratch picture
    // (as composite does, without the stamp). False when no picture can be made.
    bool compose_ahead(std::size_t slot, const SDL_Rect& run_area, bool inside,
                       const std::string& run_key, const std::function<void(bool)>& draw_run);
    // Stamps a run composed ahead onto the current (screen) target.
    void stamp_ahead(std::size_t slot);

    // A new frame begins. A run held from before the last frame is not reused: its
    // pictures may have been freed since and their addresses taken by others.
    void next_frame() { ++m_frame; }
    // A frame drew no masks: the pictures they were made from may be freed and their
    // addresses reused, so the next build compares with nothing and redraws.
    void forget_masks() { m_drawn.clear(); }
    // The coverage pictures are gone; build makes them again.
    void release();

private:
    bool ensure(TexturePtr& t);
    void fill(const SDL_Rect& area, Uint8 grey);
    void clear(const SDL_Rect& area);
    void stamp(SDL_Texture* t, const SDL_Rect& area, SDL_BlendMode mode);
    void target(SDL_Texture* t, const SDL_Rect& clip);
    void switch_to(SDL_Texture* t);
    // Whether the run's scratch pictures need drawing, and `part`, where: all of
    // `area` for a new run; where the masks changed (and where the area grew) for
    // the run held from the last frame.
    struct Composed;
    bool to_compose(const Composed& held, const SDL_Rect& area, bool inside,
                    const std::string& run_key, SDL_Rect& part) const;
    void hold(Composed& held, const SDL_Rect& area, bool inside, const std::string& run_key);
    void draw_shapes(const std::vector<MaskShape>& masks, SDL_Color colour);

    SDL_Renderer* m_renderer;
    bool m_finish_before_switch;
    bool m_whole_screen;
    // Which passes this renderer can draw; known from the first coverage picture.
    enum class Passes { Unknown, Greys, Factors } m_passes = Passes::Unknown;
    int m_screen_w = 0, m_screen_h = 0;
    // Where the scratch pictures lie on the screen: over the masked sprites, not all
    // of it (unless the driver wants one size for all render targets).
    SDL_Rect m_scratch{};
    SDL_Rect m_clip{};
    std::vector<MaskShape> m_drawn;  // the masks the coverage pictures show
    SDL_Rect m_covered{};
    SDL_Rect m_changed{};  // where the coverage pictures were last drawn
    bool m_fresh = false;  // the pictures hold only what build drew into them
    unsigned long m_rebuilds = 0;
    unsigned long m_composed = 0;
    // What a scratch picture (R, or C and K) holds.
    struct Composed {
        bool valid = false;
        std::string key;
        SDL_Rect area{};
        bool inside = false;
        unsigned long masks_drawn = 0;  // m_rebuilds then
        unsigned long frame = 0;
    } m_held;
    unsigned long m_frame = 0;
    TexturePtr m_cover;      // M
    TexturePtr m_uncovered;  // 1 - m, grey passes only
    TexturePtr m_colour;     // R, or C: composite's, and the first run composed ahead
    TexturePtr m_keep;       // K, grey passes only
    // The second and later runs of a frame composed ahead.
    struct Ahead {
        TexturePtr colour;
        Composed held;
    };
    std::vector<Ahead> m_more;
    std::size_t m_most_scratch = 0;
    bool m_offscreen = false;                // between begin_offscreen and end_offscreen
    bool m_away = false;                     // the target is one of ours meanwhile
    SDL_Texture* m_screen_target = nullptr;  // the target before begin_offscreen
};

}  // namespace crumb::sdl
