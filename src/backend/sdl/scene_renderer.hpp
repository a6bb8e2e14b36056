#pragma once
// Draws one frame of a world on an SDL renderer: the camera's picture letterboxed
// in black, world sprites and particles in sorting order (then farther z first,
// then scene order), masked sprites through the mask compositor, then the screen
// canvases in their sorting order, and the overlays.

#include <SDL.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/draw_list.hpp"
#include "backend/sdl/driver_quirks.hpp"
#include "backend/sdl/geometry.hpp"
#include "backend/sdl/mask_compositor.hpp"
#include "backend/sdl/particle_fields.hpp"
#include "backend/sdl/sprite_cache.hpp"
#include "backend/sdl/text_cache.hpp"

namespace crumb {
class World;
class GameObject;
class SpriteRenderer;
}  // namespace crumb

namespace crumb::sdl {

struct DrawOptions {
    bool debug = false;         // collider outlines and the name under the pointer
    bool show_pointer = false;  // a scenario plays: draw where its pointer is
    bool paused = false;        // veil the frame while the game waits
    std::string status;         // a line for the debug overlay (frame rate, ...)
    // Drawn over the scene and its canvases but under the parental gate (the ads).
    std::function<void()> overlays;
    // A picture to keep: only this object and what hangs from it, without particles
    // (their streams go on untouched) and without screen canvases.
    const GameObject* only = nullptr;
    // When the frame's work began (input, the step, noting the next scene): the work
    // done ahead for the next scene takes what is left of kAheadBudgetMs from there,
    // so a frame that already did much does little more. Unset: from the draw's start.
    std::optional<std::chrono::steady_clock::time_point> frame_started;
};

// Where the last frame's drawing time went, in milliseconds of wall time; the
// draw benchmark reads it.
struct DrawPhases {
    double prepare = 0;   // finding what to draw, with pictures rasterised on the way
    double world = 0;     // world sprites and particles, masks excluded
    double masks = 0;     // coverage pictures and masked runs
    double canvases = 0;  // screen canvases, with labels rendered on the way
};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, ParticleFields& particles, const std::string& font_file);

    // Draws the world onto the renderer's current target, which is `width` x
    // `height` pixels: the size the world's backend reports as its screen.
    void draw(World& world, int width, int height, const DrawOptions& options = {});
    // The output changed size: pictures are rasterised anew at their new sizes.
    void resized();
    // Notes the pictures `next` would draw at this size (a scratch world holding the
    // scene that opens next, not awake); the frames that follow make them within
    // what is left of kAheadBudgetMs each, until that scene opens. Nothing is drawn.
    void prepare_ahead(World& next, const std::string& name, int width, int height);
    static constexpr double kAheadBudgetMs = 6;

    // Every later frame is also written into `list` (null: no more).
    void record_into(DrawList* list) { m_record = list; }
    const DrawPhases& last_phases() const { return m_phases; }

    SpriteCache& sprites() { return m_sprites; }
    TextCache& text() { return m_text; }
    const MaskCompositor& masks() const { return m_compositor; }
    const DriverQuirks& quirks() const { return m_quirks; }

private:
    struct Prepared {
        int order = 0;
        float z = 0;
        std::size_t seq = 0;
        MaskInteraction mask = MaskInteraction::None;
        // a sprite
        SDL_Texture* texture = nullptr;
        Quad quad{};
        SDL_Color color{};
        UvRect uv;
        // or particles
        const ParticleSystem* system = nullptr;
        const ParticleEmitter* emitter = nullptr;
    };

    void draw_once(World& world, int width, int height, const DrawOptions& options);
    void collect(World& world, const ScreenMap& map, const GameObject* only);
    bool prepare_sprite(const GameObject& obj, const SpriteRenderer& r, const ScreenMap& map,
                        Prepared& out);
    // A run of consecutive masked sprites with one interaction, drawn in one pass.
    struct MaskedRun {
        std::size_t begin = 0, end = 0;
        SDL_Rect box{};      // the run's bounds on the screen
        SDL_Rect area{};     // those within the camera's picture
        bool whole = false;  // shown outside the masks and touching none: drawn plainly
        bool shows = false;  // some of it is in the picture
        std::size_t slot = 0;
    };
    // Finds the masked runs, brings the coverage up to date and, where the
    // renderer allows, composes the runs: all before the screen is drawn.
    void prepare_masks(int width, int height, const ScreenMap& map);
    void draw_items(const ScreenMap& map);
    void draw_sprite(const Prepared& p, bool black);
    const std::string& run_key(std::size_t from, std::size_t to);
    void draw_particles(const Prepared& p, const ScreenMap& map);
    void draw_pointer(World& world, const ScreenMap& map);
    void draw_veil(const ScreenMap& map);

    SDL_Renderer* m_renderer;
    ParticleFields& m_particles;
    SpriteCache m_sprites;
    TextCache m_text;
    DriverQuirks m_quirks;
    MaskCompositor m_compositor;
    std::vector<Prepared> m_items;
    std::vector<MaskShape> m_masks;
    std::vector<MaskedRun> m_runs;  // in drawing order
    bool m_masks_ready = false;     // the coverage is there for this frame's runs
    double m_mask_ms = 0;           // this frame's time in prepare_masks
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::string m_scene;  // the scene drawn last
    std::string m_ahead;  // the scene whose pictures are being made ahead
    bool m_first_frame = true;
    std::string m_run_key;  // scratch for run_key
    DrawList* m_record = nullptr;
    DrawPhases m_phases;
};

}  // namespace crumb::sdl
