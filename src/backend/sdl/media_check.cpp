/*
 * Draws every picture and decodes the sounds for real, then reports the first refusal. Pictures
 * come first: a few threads take indices from a shared counter and store each result in its own
 * slot, and the results are read in path order only after all threads have ended. The sounds
 * follow one by one on the calling thread, with SDL's audio on its dummy driver meanwhile.
 */
#include "backend/sdl/media_check.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "backend/sdl/picture_raster.hpp"
#include "backend/sdl/sound_load.hpp"
#include "engine/content/content_store.hpp"

namespace crumb::sdl {

namespace fs = std::filesystem;

namespace {

// A missing folder sets `ec` at once and gives an empty list. Extensions must match exactly, case
// included.
std::vector<fs::path> files_in(const fs::path& folder, std::initializer_list<const char*> exts) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        if (std::any_of(exts.begin(), exts.end(), [&](const char* e) { return ext == e; }))
            out.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the same file the first refusal on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// Needs a surface of four bytes per pixel, since rows are read as Uint32; rows are stepped by
// `pitch` because they may be padded.
bool all_clear(SDL_Surface* s) {
    SDL_LockSurface(s);
    const Uint32 amask = s->format->Amask;
    bool clear = true;
    for (int y = 0; clear && y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & amask) {
                clear = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return clear;
}

struct PictureResult {
    std::string problem;
    std::string warning;
};

PictureResult check_picture(const fs::path& file) {
    PictureText read = read_picture(file.string());
    if (!read.problem.empty()) return {read.problem, {}};
    picture::CheckedPicture sized = picture::check_svg(read.text);
    // The largest raster the game makes of any picture: a screen's worth of pixels.
    const picture::RasterSize largest = picture::raster_size(sized.width, sized.height, 1e9f);
    SurfacePtr surface = rasterise_picture(read.text, largest);
    // SDL keeps its error text per thread, so it is copied here, on the thread that failed.
    if (!surface) return {std::string("the rasteriser cannot draw it: ") + SDL_GetError(), {}};
    if (all_clear(surface.get())) return {"it draws nothing at all", {}};
    return {{}, read.warning};
}

// The mixer on SDL's silent driver: it decodes as the game's would, with no device.
class SilentMixer {
public:
    SilentMixer() {
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) m_driver = d;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (m_open && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // The text is taken before the subsystem quits, and `m_open` goes false so the
            // destructor does not quit it a second time.
            m_problem = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_open = false;
        } else if (!m_open) {
            m_problem = SDL_GetError();
        }
    }
    ~SilentMixer() {
        if (m_open) {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (m_driver)
            setenv("SDL_AUDIODRIVER", m_driver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    bool open() const { return m_open; }
    const std::string& problem() const { return m_problem; }

private:
    std::optional<std::string> m_driver;
    bool m_open = false;
    std::string m_problem;
};

}  // namespace

std::string check_media(const ContentStore& content, std::vector<std::string>& warnings) {
    auto shown = [&](const fs::path& file) {
        return content.shown(file.lexically_relative(content.root()));
    };
    const std::vector<fs::path> pictures = files_in(content.root() / "pictures", {".svg"});
    std::vector<PictureResult> results(pictures.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to one thread, so no two threads write the same result and no
        // lock is needed.
        for (std::size_t i; (i = next.fetch_add(1)) < pictures.size();)
            results[i] = check_picture(pictures[i]);
    };
    // A few threads: each draws up to a screen's worth of pixels.
    const std::size_t helpers =
        std::min<std::size_t>(
            {std::max(1u, std::thread::hardware_concurrency()), 4, pictures.size() + 1}) -
        1;
    std::vector<std::thread> threads;
    // The calling thread works too: 8 cores and 10 pictures give min(8, 4, 11) - 1 = 3 helpers,
    // and no pictures give none.
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!results[i].problem.empty()) return shown(pictures[i]) + ": " + results[i].problem;
        if (!results[i].warning.empty())
            warnings.push_back(shown(pictures[i]) + ": " + results[i].warning);
    }

    const std::vector<fs::path> sounds = files_in(content.root() / "sounds", {".wav", ".ogg"});
    // Without sounds the mixer is never opened, so such content passes even where audio cannot
    // start.
    if (sounds.empty()) return {};
    // Changes the process environment, so it is made only after the picture threads have been
    // joined.
    SilentMixer mixer;
    if (!mixer.open())
        return "sounds cannot be checked: the mixer does not open: " + mixer.problem();
    for (const fs::path& file : sounds) {
        std::string problem;
        if (!load_sound(file.string(), problem)) return shown(file) + ": " + problem;
    }
    return {};
}

}  // namespace crumb::sdl
