#pragma once
// The content's SVG pictures as textures, rasterised at the size they are drawn
// at so they stay crisp at any window size and pixel density. Sizes are rounded
// up to steps of about 12 %, so a pulsing button reuses a couple of rasters
// instead of making one a frame; the quad then shrinks the raster a little.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/sdl/picture_raster.hpp"
#include "backend/sdl/sdl_handles.hpp"
#include "platform/resources.hpp"

namespace crumb::sdl {

class SpriteCache {
public:
    static constexpr int kStepsPerDoubling = 6;
    static constexpr int kMaxSide = picture::Limits::kMaxSide;

    explicit SpriteCache(SDL_Renderer* renderer, std::size_t budget_bytes = 64u << 20)
        : m_renderer(renderer), m_budget(budget_bytes) {}

    // The picture for drawing at about width x height pixels; null when the file
    // cannot be read (reported once through the warning hook). A silhouette is the
    // picture in white with its own alpha: the shape of a mask.
    // A picture of the content (SVG, rasterised at the size drawn) or a kept one
    // (PNG, as it is).
    SDL_Texture* get(const Sprite& sprite, float width, float height, bool silhouette = false);
    // A soft round white dot, for particles without a picture.
    SDL_Texture* dot();

    // While gathering, a picture not yet rasterised is only noted (get answers null);
    // rasterise_gathered() then makes every noted picture at once, on several
    // threads. A frame that meets new pictures (a scene's first) is drawn once
    // gathering, then again with all of them.
    void set_gathering(bool on) { m_gathering = on; }
    // Makes the noted pictures; how many were noted. With `coarse_large`, a large
    // picture is made at half its size for now, and at its own size over the frames
    // that follow (rasterise_ahead): the game's very first frame shows sooner.
    std::size_t rasterise_gathered(bool coarse_large = false);
    // The noted pictures are kept for later instead: rasterise_ahead makes them a
    // few a frame (the next scene's, while a loading screen shows).
    void keep_gathered_for_later();
    // Makes kept-for-later pictures, one after another, until `budget_ms` has been
    // spent (the last one may go past it) or none is left; how many it made. A large
    // picture is made a band of rows at a time, so no frame makes all of it.
    std::size_t rasterise_ahead(double budget_ms);
    std::size_t waiting_ahead() const { return m_ahead.size(); }
    // Forgets the kept-for-later pictures not made yet.
    void drop_ahead() { m_ahead.clear(); }

    // Forgets every raster; pictures are made anew at their next use (a resize).
    void clear();
    // Frees every raster the frame being drawn has not used: a scene was left, and
    // its pictures with it.
    void release_unused();
    // Ends a frame: frees the sizes a picture has grown or shrunk out of (a size
    // not drawn for kOutgrownFrames while another size of it is), and rasters not
    // used lately once the cache is over its budget.
    void end_frame();
    static constexpr unsigned long kOutgrownFrames = 120;
    // Pictures of more pixels than this are large: made in bands of about a quarter.
    static constexpr int kLargePixels = 1 << 18;
    static constexpr int kBandPixels = 1 << 16;

    void set_warning_hook(std::function<void(const std::string&)> hook) {
        m_warn = std::move(hook);
    }
    std::size_t bytes() const { return m_bytes; }
    std::size_t rasters() const { return m_entries.size(); }
    // How many rasters were made so far.
    unsigned long rasterised() const { return m_rasterised; }
    // Wall time spent making them, in milliseconds.
    double rasterise_ms() const { return m_rasterise_ms; }

    // The step of a drawing scale; the raster is made at 2^(step/6).
    static int scale_step(float scale);

private:
    SDL_Texture* photo(const Sprite& sprite);
    struct Entry {
        TexturePtr texture;
        std::size_t bytes = 0;
        unsigned long last_used = 0;
    };
    using Key = std::tuple<std::string, int, bool>;
    struct Wanted {
        Key key;
        Sprite sprite;
        const std::string* svg = nullptr;
        SurfacePtr surface;
        std::shared_ptr<BandedRaster> bands;  // a large picture on its way
    };
    static picture::RasterSize raster_size_of(const Sprite& sprite, int step);
    // While a picture waits to be made ahead, another size of it stands in: null when
    // it has none or is not waiting.
    SDL_Texture* stand_in(const Key& key);
    // One more band of a large picture; true once it is made (or cannot be).
    bool next_band(Wanted& w);
    // The checked text of the sprite's picture; null when it is refused (warned once).
    const std::string* file_bytes(const Sprite& sprite);
    // The raster of an SVG text; touches nothing shared, so threads may share the work.
    static SurfacePtr raster(const std::string& svg, const Sprite& sprite, int step,
                             bool silhouette);
    void drop_outgrown_sizes();
    // A raster becomes a texture (on the renderer's thread) and an entry; null when
    // either failed, after the one warning for that picture.
    SDL_Texture* keep(const Key& key, const Sprite& sprite, SurfacePtr surface);

    SDL_Renderer* m_renderer;
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    unsigned long m_frame = 0;
    unsigned long m_rasterised = 0;
    double m_rasterise_ms = 0;
    std::map<Key, Entry> m_entries;
    std::unordered_map<std::string, PictureText> m_files;  // checked SVG text by path
    std::unordered_set<std::string> m_failed;
    bool m_gathering = false;
    std::vector<Wanted> m_wanted;
    std::vector<Wanted> m_ahead;  // in the order met, the first made first
    TexturePtr m_dot;
    std::function<void(const std::string&)> m_warn;
};

}  // namespace crumb::sdl
