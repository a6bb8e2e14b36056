#pragma once
// The content's SVG pictures as textures, rasterised at the size they are drawn
// at so they stay crisp at any window size and pixel density. Sizes are rounded
// up to steps of about 12 %, so a pulsing button reuses a couple of rasters
// instead of making one a frame; the quad then shrinks the raster a little.

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "backend/sdl/sdl_handles.hpp"
#include "platform/resources.hpp"

namespace crumb::sdl {

class SpriteCache {
public:
    static constexpr int kStepsPerDoubling = 6;
    static constexpr int kMaxSide = 4096;

    explicit SpriteCache(SDL_Renderer* renderer, std::size_t budget_bytes = 192u << 20)
        : m_renderer(renderer), m_budget(budget_bytes) {}

    // The picture for drawing at about width x height pixels; null when the file
    // cannot be read (reported once through the warning hook). A silhouette is the
    // picture in white with its own alpha: the shape of a mask.
    SDL_Texture* get(const Sprite& sprite, float width, float height, bool silhouette = false);
    // A soft round white dot, for particles without a picture.
    SDL_Texture* dot();

    // Forgets every raster; pictures are made anew at their next use (a resize).
    void clear();
    // Frees rasters not used lately once the cache is over its budget.
    void end_frame();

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
    struct Entry {
        TexturePtr texture;
        std::size_t bytes = 0;
        unsigned long last_used = 0;
    };
    using Key = std::tuple<std::string, int, bool>;
    const std::string* file_bytes(const std::string& path);
    TexturePtr rasterise(const Sprite& sprite, int step, bool silhouette, std::size_t& bytes);

    SDL_Renderer* m_renderer;
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    unsigned long m_frame = 0;
    unsigned long m_rasterised = 0;
    double m_rasterise_ms = 0;
    std::map<Key, Entry> m_entries;
    std::unordered_map<std::string, std::string> m_files;  // SVG text by path
    std::unordered_set<std::string> m_failed;
    TexturePtr m_dot;
    std::function<void(const std::string&)> m_warn;
};

}  // namespace crumb::sdl
