/*
 * Keeps pictures as textures, keyed by path, size step and silhouette, and makes missing ones in
 * one of three ways. get() rasterises on the spot, or while gathering only notes the picture for
 * rasterise_gathered(), which shares the work among threads. Pictures queued in m_ahead are made
 * by rasterise_ahead() within a time budget, and until then another size may stand in. Every route
 * ends in keep(), which makes the texture on the calling thread. Each use stamps an entry with
 * m_frame, and the freeing methods go by that stamp, so end_frame() has to be called once a frame,
 * after drawing.
 */
#include "backend/sdl/sprite_cache.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

#include "backend/sdl/picture_raster.hpp"
#include "engine/log/frame_watch.hpp"

#include <SDL_image.h>

namespace crumb::sdl {

namespace {
using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void make_silhouette(SDL_Surface* s) {
    // IMG_LoadSizedSVG gives 32-bit pixels; keep alpha, whiten the rest.
    SDL_LockSurface(s);
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Setting every colour bit leaves alpha alone: in ARGB order 0x80123456 becomes
        // 0x80FFFFFF.
        for (int x = 0; x < s->w; ++x) row[x] |= (f->Rmask | f->Gmask | f->Bmask);
    }
    SDL_UnlockSurface(s);
}
}  // namespace

// Rounds up, so a raster is not smaller than asked: scale 1.5 gives 3.51, hence step 4, made at
// 1.59. The small subtraction keeps an exact 2 at step 6 when the logarithm comes out a hair high.
// Zero, negative and NaN scales get a step so low that the minimum in get() wins.
int SpriteCache::scale_step(float scale) {
    if (!(scale > 0)) return -1000;
    return static_cast<int>(std::ceil(std::log2(scale) * kStepsPerDoubling - 1e-4f));
}

// Each path is read once and the outcome kept, refusals included. The returned pointer stays good
// while m_files grows, since a rehash does not move the map's elements and nothing here erases
// them.
const std::string* SpriteCache::file_bytes(const Sprite& sprite) {
    auto it = m_files.find(sprite.path);
    if (it == m_files.end()) {
        it = m_files.emplace(sprite.path, read_picture(sprite.path)).first;
        const PictureText& read = it->second;
        const std::string named = "picture \"" + sprite.name + "\" (" + sprite.path + ")";
        // One line a picture: a refused one is drawn as nothing from here on.
        if (!read.problem.empty()) {
            m_failed.insert(sprite.path);
            if (m_warn) m_warn(named + " is not drawn: " + read.problem);
        } else if (!read.warning.empty() && m_warn) {
            m_warn(named + ": " + read.warning);
        }
    }
    return it->second.text.empty() ? nullptr : &it->second.text;
}

// The reverse of scale_step(): step 6 doubles the natural size and step -6 halves it. The lower
// bound keeps a sprite with no width or height from giving a zero size.
picture::RasterSize SpriteCache::raster_size_of(const Sprite& sprite, int step) {
    float scale = std::exp2(static_cast<float>(step) / kStepsPerDoubling);
    float natural_w = std::max(1e-3f, sprite.width * kPictureUnitsPerWorldUnit);
    float natural_h = std::max(1e-3f, sprite.height * kPictureUnitsPerWorldUnit);
    return picture::raster_size(natural_w, natural_h, scale);
}

SurfacePtr SpriteCache::raster(const std::string& svg, const Sprite& sprite, int step,
                               bool silhouette) {
    SurfacePtr surface = rasterise_picture(svg, raster_size_of(sprite, step));
    if (surface && silhouette) make_silhouette(surface.get());
    return surface;
}

// A null surface is allowed and counts as a failure like a texture that cannot be made. The path
// then enters m_failed, so get() answers null for all its sizes; insert() reports a new path only
// once, hence the single warning.
SDL_Texture* SpriteCache::keep(const Key& key, const Sprite& sprite, SurfacePtr surface) {
    TexturePtr texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    if (!texture) {
        if (m_failed.insert(sprite.path).second && m_warn)
            m_warn("picture \"" + sprite.name + "\" (" + sprite.path +
                   ") could not be drawn: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Counted at four bytes a pixel, so 256 x 256 adds 262144 bytes towards the budget.
    const std::size_t bytes =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    ++m_rasterised;
    m_bytes += bytes;
    auto it = m_entries.insert_or_assign(key, Entry{std::move(texture), bytes, m_frame}).first;
    return it->second.texture.get();
}

SDL_Texture* SpriteCache::get(const Sprite& sprite, float width, float height, bool silhouette) {
    // The order of the checks matters: a failed path is not tried again, and PNGs leave before
    // gathering, so they are loaded at once and ignore both size and silhouette.
    if (m_failed.contains(sprite.path)) return nullptr;
    if (sprite.path.ends_with(".png")) return photo(sprite);
    float natural_w = std::max(1e-3f, sprite.width * kPictureUnitsPerWorldUnit);
    float natural_h = std::max(1e-3f, sprite.height * kPictureUnitsPerWorldUnit);
    // The larger ratio makes the raster cover the quad both ways: a natural 100 x 50 drawn at 150
    // x 50 takes scale 1.5.
    float scale = std::max(width / natural_w, height / natural_h);
    // Below a couple of pixels nothing shows; keep one tiny raster for all of them.
    int step = std::max(scale_step(scale), scale_step(2 / std::max(natural_w, natural_h)));
    Key key{sprite.path, step, silhouette};
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.last_used = m_frame;
        return it->second.texture.get();
    }
    // Asked before gathering and rasterising, so a picture already queued costs this frame nothing
    // if another size of it exists. With no other size it goes on below like a new one.
    if (SDL_Texture* other = stand_in(key)) return other;
    if (m_gathering) {
        // One frame may draw the same picture many times; it is noted once.
        bool noted = std::any_of(m_wanted.begin(), m_wanted.end(),
                                 [&](const Wanted& w) { return w.key == key; });
        if (!noted) m_wanted.push_back({key, sprite, nullptr, nullptr, nullptr});
        return nullptr;
    }
    const auto started = Clock::now();
    const std::string* svg = file_bytes(sprite);
    if (!svg) return nullptr;
    frame_watch::detail("rasterising picture", sprite.name);
    SDL_Texture* texture = keep(key, sprite, raster(*svg, sprite, step, silhouette));
    frame_watch::detail({}, {});
    m_rasterise_ms += ms_since(started);
    return texture;
}

// Step 0 is just a fixed key here. A file that fails to load gives a null surface, which keep()
// turns into the warning.
SDL_Texture* SpriteCache::photo(const Sprite& sprite) {
    // A kept picture (PNG) is one raster at its own size, scaled as it is drawn.
    Key key{sprite.path, 0, false};
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.last_used = m_frame;
        return it->second.texture.get();
    }
    SurfacePtr surface(IMG_Load(sprite.path.c_str()));
    return keep(key, sprite, std::move(surface));
}

std::size_t SpriteCache::rasterise_gathered(bool coarse_large) {
    // Moving out leaves the member in an unspecified state, so it is cleared before new notes are
    // added.
    std::vector<Wanted> wanted = std::move(m_wanted);
    m_wanted.clear();
    if (wanted.empty()) return 0;
    if (coarse_large) {
        std::vector<Wanted> later;
        for (Wanted& w : wanted) {
            const picture::RasterSize size = raster_size_of(w.sprite, std::get<1>(w.key));
            // A 1000 x 800 picture has 800000 pixels, above the limit of 262144, so it is made at
            // 500 x 400 first. The full-size key is queued before this one is lowered, and that
            // queued key is what lets stand_in() find the coarse raster.
            if (size.w * size.h <= kLargePixels) continue;
            later.push_back({w.key, w.sprite, nullptr, nullptr, nullptr});
            std::get<1>(w.key) -= kStepsPerDoubling;  // half the side: a quarter of the work
        }
        m_ahead.insert(m_ahead.begin(), std::make_move_iterator(later.begin()),
                       std::make_move_iterator(later.end()));
    }
    const auto started = Clock::now();
    // file_bytes() changes m_files and m_failed and may call the warning hook, none of which is
    // locked, so it must finish before the helpers start.
    for (Wanted& w : wanted) w.svg = file_bytes(w.sprite);  // files are read on this thread
    // Named for a watchdog: the first of the pictures being made.
    frame_watch::detail("rasterising pictures from", wanted.front().sprite.name);
    // The shared counter gives each index to one thread, so no two threads write the same surface
    // and no lock is needed.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < wanted.size();) {
            Wanted& w = wanted[i];
            if (w.svg) w.surface = raster(*w.svg, w.sprite, std::get<1>(w.key), std::get<2>(w.key));
        }
    };
    // A few helpers: rasterising is all arithmetic, and a scene's pictures are tens.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // This thread works too, hence one less: three pictures on eight cores take two helpers. The
    // early return for an empty list keeps the minimum at one or more, so the subtraction cannot
    // wrap.
    const std::size_t helpers = std::min({cores, wanted.size(), std::size_t{8}}) - 1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    frame_watch::detail({}, {});
    // Runs after the joins, when all surfaces are complete. Pictures without text were already
    // reported by file_bytes(), yet they still count in the result.
    for (Wanted& w : wanted)
        if (w.svg) keep(w.key, w.sprite, std::move(w.surface));
    m_rasterise_ms += ms_since(started);
    return wanted.size();
}

// A picture already queued keeps its place and any bands made so far; the new note is dropped.
void SpriteCache::keep_gathered_for_later() {
    for (Wanted& w : m_wanted) {
        bool queued = std::any_of(m_ahead.begin(), m_ahead.end(),
                                  [&](const Wanted& a) { return a.key == w.key; });
        if (!queued) m_ahead.push_back(std::move(w));
    }
    m_wanted.clear();
}

SDL_Texture* SpriteCache::stand_in(const Key& key) {
    if (m_ahead.empty()) return nullptr;
    if (std::none_of(m_ahead.begin(), m_ahead.end(), [&](const Wanted& a) { return a.key == key; }))
        return nullptr;
    // The nearest size of the same picture (the entries of one picture lie together).
    Entry* best = nullptr;
    int best_gap = 0;
    // INT_MIN with false sorts before every other key of this path, so the walk meets all its
    // sizes. For step 10 with rasters at 4 and 13, the gaps are 6 and 3 and 13 wins; on a tie the
    // smaller step, met first, stays.
    for (auto it = m_entries.lower_bound({std::get<0>(key), INT_MIN, false});
         it != m_entries.end() && std::get<0>(it->first) == std::get<0>(key); ++it) {
        if (std::get<2>(it->first) != std::get<2>(key)) continue;
        const int gap = std::abs(std::get<1>(it->first) - std::get<1>(key));
        if (!best || gap < best_gap) best = &it->second, best_gap = gap;
    }
    if (!best) return nullptr;
    best->last_used = m_frame;
    return best->texture.get();
}

// Progress lives in w.bands, so a picture begun in one frame goes on in the next. Needs w.svg set,
// which rasterise_ahead() does.
bool SpriteCache::next_band(Wanted& w) {
    if (!w.bands)
        w.bands =
            std::make_shared<BandedRaster>(*w.svg, raster_size_of(w.sprite, std::get<1>(w.key)));
    BandedRaster& b = *w.bands;
    if (b.ok() && !b.done()) {
        frame_watch::detail("rasterising picture", w.sprite.name);
        const int width = raster_size_of(w.sprite, std::get<1>(w.key)).w;
        // Wider pictures get fewer rows a band: at 1000 pixels wide 65536 / 1000 gives 65 rows,
        // and never fewer than 8.
        b.next_band(std::max(8, kBandPixels / std::max(1, width)));
        frame_watch::detail({}, {});
    }
    if (!b.done()) return false;
    SurfacePtr surface = b.take();
    if (surface && std::get<2>(w.key)) make_silhouette(surface.get());
    keep(w.key, w.sprite, std::move(surface));
    return true;
}

std::size_t SpriteCache::rasterise_ahead(double budget_ms) {
    const auto started = Clock::now();
    std::size_t made = 0;
    std::size_t i = 0;
    while (i < m_ahead.size() && ms_since(started) < budget_ms) {
        Wanted& w = m_ahead[i];
        // Pictures made meanwhile, failed or unreadable are passed over without counting. The
        // assignment inside the condition also supplies the text used below.
        if (m_entries.contains(w.key) || m_failed.contains(w.sprite.path) ||
            !(w.svg = file_bytes(w.sprite))) {
            ++i;
            continue;
        }
        const picture::RasterSize size = raster_size_of(w.sprite, std::get<1>(w.key));
        if (size.w * size.h > kLargePixels) {
            // The index stays put, so the same picture gets its next band after the budget is
            // checked again.
            if (!next_band(w)) continue;  // more bands next, within the budget
        } else {
            frame_watch::detail("rasterising picture", w.sprite.name);
            keep(w.key, w.sprite, raster(*w.svg, w.sprite, std::get<1>(w.key), std::get<2>(w.key)));
            frame_watch::detail({}, {});
        }
        ++made;
        ++i;
    }
    // Only the finished front is removed; a picture with bands still to come stays first in line.
    m_ahead.erase(m_ahead.begin(), m_ahead.begin() + static_cast<std::ptrdiff_t>(i));
    m_rasterise_ms += ms_since(started);
    return made;
}

SDL_Texture* SpriteCache::dot() {
    if (m_dot) return m_dot.get();
    constexpr int kSide = 64;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    SDL_LockSurface(s.get());
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x) {
            float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
            // Distance from the centre, 1 at the edge. Alpha is full up to 0.55, then falls with
            // the square: at 0.775 `a` is 0.5 and alpha about 63. The corners, beyond 1, clamp to
            // nothing.
            float r = std::sqrt(dx * dx + dy * dy);
            // A solid core with a soft rim.
            float a = std::clamp((1 - r) / 0.45f, 0.0f, 1.0f);
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * a * 255));
        }
    }
    SDL_UnlockSurface(s.get());
    m_dot.reset(SDL_CreateTextureFromSurface(m_renderer, s.get()));
    if (m_dot) {
        SDL_SetTextureBlendMode(m_dot.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_dot.get(), SDL_ScaleModeLinear);
    }
    return m_dot.get();
}

// The texts in m_files and the paths in m_failed stay, so pictures are made anew without reading
// files again, and refused ones remain refused.
void SpriteCache::clear() {
    m_entries.clear();
    m_bytes = 0;
}

// Call it after the frame is drawn but before end_frame(): once m_frame has moved on no entry
// carries its number, and everything would go.
void SpriteCache::release_unused() {
    std::erase_if(m_entries, [&](const auto& kv) {
        if (kv.second.last_used == m_frame) return false;
        m_bytes -= kv.second.bytes;
        return true;
    });
}

void SpriteCache::drop_outgrown_sizes() {
    // A growing paint dab or a zooming picture leaves a raster at every size step it
    // passed through; only the sizes still drawn are worth keeping. The entries of one
    // picture lie side by side, ordered by path first.
    for (auto first = m_entries.begin(); first != m_entries.end();) {
        auto last = first;
        bool drawn = false;
        while (last != m_entries.end() && std::get<0>(last->first) == std::get<0>(first->first)) {
            drawn = drawn || last->second.last_used == m_frame;
            ++last;
        }
        // A picture not drawn in this frame keeps all its sizes here; only the budget in
        // end_frame() or release_unused() removes them. A silhouette shares its picture's group,
        // so drawing either one counts.
        for (auto it = first; drawn && it != last;) {
            // At frame 300 a size last used at 179 goes and one used at 180 stays.
            if (it->second.last_used + kOutgrownFrames < m_frame) {
                m_bytes -= it->second.bytes;
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
        first = last;
    }
}

void SpriteCache::end_frame() {
    // Comes before the count moves on, because it looks for entries stamped with the frame just
    // drawn.
    if (m_frame % 30 == 0) drop_outgrown_sizes();
    ++m_frame;
    if (m_bytes <= m_budget) return;
    std::vector<std::pair<unsigned long, Key>> by_age;
    // With m_frame now at 100, only rasters last used at 97 or earlier may go; those of the last
    // two frames stay, even if the cache then remains over its budget.
    for (auto& [key, e] : m_entries)
        if (e.last_used + 2 < m_frame) by_age.emplace_back(e.last_used, key);
    std::sort(by_age.begin(), by_age.end());
    for (auto& [used, key] : by_age) {
        // Freeing down to three quarters, 48 MB of the default 64, leaves room so that the next
        // new raster does not start this again.
        if (m_bytes <= m_budget * 3 / 4) break;
        auto it = m_entries.find(key);
        m_bytes -= it->second.bytes;
        m_entries.erase(it);
    }
}

}  // namespace crumb::sdl
