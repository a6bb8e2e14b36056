/*
 * Owns the SDL window and renderer, and joins the scene drawing, the sound, the particles and the
 * ads to one World at a time. Each draw_frame() first brings the sounds in line with the world's
 * components, then draws the scene with the ads over it, and spends what is left of the frame's
 * time budget on decoding sounds. Showing the frame is a separate step, present(), and
 * read_frame() copies the pixels for the PNG writers. The drawing size is kept in m_width and
 * m_height, in pixels, and refresh_size() must run after the window changes for them to follow.
 */
#include "backend/sdl/sdl_backend.hpp"

#include <filesystem>
#include <optional>

#include "backend/sdl/geometry.hpp"
#include "backend/sdl/kept_picture.hpp"
#include "backend/sdl/leak_check_support.hpp"

#include <SDL_image.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "backend/sdl/memory_policy.hpp"
#include "backend/sdl/page_content.hpp"
#include "backend/sdl/sound_clips.hpp"
#include "engine/scene/world.hpp"

namespace crumb::sdl {

namespace {
std::runtime_error sdl_failure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}
}  // namespace

SdlBackend::SdlBackend(const SdlBackendConfig& config) : m_offscreen(config.offscreen) {
    // The driver hints only count if they are set before SDL's video starts below.
    if (m_offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Plain memory for the frame: otherwise SDL shows it through an OpenGL
        // texture, loading a GL driver that nothing here needs.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Touches arrive as touches; the mouse copies SDL makes of them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, config.title.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw sdl_failure("cannot start SDL's video");
    // With no display SDL falls back to a driver that shows nothing; a window
    // nobody can see would play on forever. Asked for by name, it is meant.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!m_offscreen && !SDL_getenv("SDL_VIDEODRIVER") &&
        (driver == "offscreen" || driver == "dummy")) {
        // The destructor does not run when a constructor throws, so each failure from here on has
        // to undo the SDL start itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no display to open the window on");
    }

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_offscreen) flags |= SDL_WINDOW_HIDDEN;
    m_window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, config.width, config.height, flags));
    if (!m_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw sdl_failure("cannot open the window");
    }
    SDL_SetWindowMinimumSize(m_window.get(), 240, 160);

    Uint32 render_flags = m_offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (config.vsync && !m_offscreen) render_flags |= SDL_RENDERER_PRESENTVSYNC;
    m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, render_flags));
    // A machine without a usable accelerated driver gets the software renderer, without vsync,
    // before the constructor gives up.
    if (!m_renderer)
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!m_renderer) {
        // The window must be destroyed while the video subsystem that made it is still running.
        m_window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw sdl_failure("cannot draw in the window");
    }
    // A failure here does not stop the start; the result is remembered so that the destructor
    // calls TTF_Quit() only for a TTF_Init() that worked.
    m_ttf = TTF_Init() == 0;
    // Offscreen runs stay silent whatever the config says. The object exists even then, so the
    // other methods can call m_audio without a null check.
    m_audio = std::make_unique<SdlAudio>(config.sound && !m_offscreen, config.audio_later);
    m_audio->set_muted(config.muted);
    m_scene = std::make_unique<SceneRenderer>(m_renderer.get(), m_particles, config.font_file);
    set_memory_policy(m_scene->quirks());
    refresh_size();
    // Comes last because it ends in refresh_size(), which tells m_scene about a changed size and
    // so needs the scene renderer to exist.
    if (config.fullscreen) set_fullscreen(true);
}

SdlBackend::~SdlBackend() {
    keep_loaded_libraries_for_leak_check();
    // Textures and the font go before their renderer and their library.
    m_scene.reset();
    m_audio.reset();
    m_renderer.reset();
    m_window.reset();
    if (m_ttf) TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // SDL_WasInit(0) gives every subsystem still running. SDL is shut down fully only when there
    // is none, so another user of SDL in the process keeps its own.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

std::string SdlBackend::renderer_name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer.get(), &info) != 0) return "?";
    return info.name;
}

// Takes the size in pixels, which differs from the window's on a dense display: an 800x600 window
// at scale 2 gives 1600x1200. Returns true only when an earlier size was replaced; the first size,
// an unchanged one, an empty one or a failed query returns false.
bool SdlBackend::refresh_size() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer.get(), &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (w == m_width && h == m_height) return false;
    bool had_size = m_width > 0;
    m_width = w;
    m_height = h;
    if (had_size) m_scene->resized();
    return had_size;
}

void SdlBackend::play_audio(const AudioSource& source, const AudioClip& clip, bool one_shot) {
    m_audio->play(source.id(), clip.path, source.loop, source.volume, one_shot);
}

void SdlBackend::stop_audio(const AudioSource& source) {
    m_audio->stop(source.id());
}

void SdlBackend::particles(const ParticleSystem& system, bool playing) {
    m_particles.notify(system, playing);
}

bool SdlBackend::scene_content_ready(std::string_view scene) {
    return page_has_scene_content(scene);
}

void SdlBackend::open_url(std::string_view address) {
    if (m_offscreen) return;  // a tool looking at frames never starts a browser
    // A string_view need not end in a null character, which SDL_OpenURL() needs, hence the copy.
    SDL_OpenURL(std::string(address).c_str());
}

void SdlBackend::set_cursor_visible(bool visible) {
    m_cursor_visible = visible;
    if (!m_offscreen) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Runs each frame, so a clip that appears in the world is queued by the next draw; preload()
// ignores those already decoded or queued. While the device is still waiting, preload() does
// nothing, but keep_only() still drops plays whose source is gone.
void SdlBackend::sync_audio(World& world) {
    if (!m_audio->available() && !m_audio->waiting()) return;
    std::unordered_map<ComponentId, float> live;
    for (const GameObject* obj : world.objects()) {
        for (const auto& c : obj->components()) {
            // A removed component is left out of the live map, so what it plays is stopped by
            // keep_only() in this same frame.
            if (c->is_removed()) continue;
            if (c->kind() == ComponentKind::AudioSource)
                live.emplace(c->id(), static_cast<const AudioSource&>(*c).volume);
            each_clip(*c, [&](const AudioClip& clip) { m_audio->preload(clip.path); });
        }
    }
    m_audio->keep_only(live);
}

void SdlBackend::draw_frame(World& world, const DrawOptions& options) {
    // The hooks hold a reference to the world, so they are set again whenever another world is
    // drawn; otherwise warnings would go to the log of the previous one.
    if (m_reporting_to != &world) {
        m_reporting_to = &world;
        m_scene->sprites().set_warning_hook(
            [&world](const std::string& problem) { world.log().warning(problem); });
        m_audio->set_warning_hook(
            [&world](const std::string& problem) { world.log().warning(problem); });
    }
    sync_audio(world);
    SDL_SetRenderTarget(m_renderer.get(), nullptr);
    DrawOptions with_ads = options;
    // The lambda captures this function's locals by reference, so it is meant to be called only
    // during the draw() below. With no ads set, it draws an empty list.
    with_ads.overlays = [&] {
        ScreenMap map(world.main_camera(), m_width, m_height);
        m_ads.draw(m_renderer.get(), m_scene->text(),
                   m_shown_ads ? m_shown_ads->visible() : VisibleAds{}, m_width, m_height,
                   map.viewport());
    };
    // With a start time from the caller, work done earlier in the frame also counts against the
    // budget; without one, only the time from here on does.
    const auto started = options.frame_started.value_or(std::chrono::steady_clock::now());
    m_scene->draw(world, m_width, m_height, with_ads);
    // The scene's own sounds come before the next scene's pictures; the next
    // scene's sounds after them.
    const bool pictures_made = m_scene->sprites().waiting_ahead() == 0;
    if (pictures_made || m_audio->preloading_now()) {
        const double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        // The rest may be negative after a slow draw, and preload_some() still decodes one slice.
        // Were the budget 8 ms, a draw of 5 would leave 3 and one of 12 would leave -4.
        m_audio->preload_some(SceneRenderer::kAheadBudgetMs - spent, pictures_made);
    }
}

void SdlBackend::prepare_ahead(World& next, const std::string& name) {
    m_scene->prepare_ahead(next, name, m_width, m_height);
    std::vector<std::string> sounds;
    for (const GameObject* obj : next.objects())
        for (const auto& c : obj->components())
            each_clip(*c, [&](const AudioClip& clip) { sounds.push_back(clip.path); });
    // Replaces the list of the scene prepared before. Repeated paths do no harm: begin_next()
    // skips a path that is already decoded.
    m_audio->preload_later(sounds);
}

bool SdlBackend::ad_takes_pointer(World& world, PointerState& pointer) {
    // The gate lies over the ads: presses are its own (the world gives them to it).
    if (world.parental_gate()) return false;
    return m_shown_ads && m_ads.take_pointer(*m_shown_ads, pointer, m_height);
}

void SdlBackend::present() {
    SDL_RenderPresent(m_renderer.get());
}

// Must be called before present(), since SDL does not promise what the back buffer holds
// afterwards. Returns null if the surface cannot be made or the pixels cannot be read.
SurfacePtr SdlBackend::read_frame() {
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 24, SDL_PIXELFORMAT_RGB24));
    if (!shot) return nullptr;
    if (SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                             shot->pitch) != 0)
        return nullptr;
    return shot;
}

bool SdlBackend::save_png(const std::string& file) {
    SurfacePtr shot = read_frame();
    return shot && IMG_SavePNG(shot.get(), file.c_str()) == 0;
}

// Takes over the descriptor: it is closed on each way out, whether the picture was written or not.
bool SdlBackend::save_png_to(int fd) {
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        SDL_SetError("%s", std::strerror(errno));
        return false;
    }
    // SDL_TRUE hands the FILE to the stream, so closing rw closes out and the descriptor too. If
    // this fails, out is still ours to close.
    SDL_RWops* rw = SDL_RWFromFP(out, SDL_TRUE);
    if (!rw) {
        std::fclose(out);
        return false;
    }
    SurfacePtr shot = read_frame();
    if (!shot) {
        SDL_RWclose(rw);
        return false;
    }
    // Closing flushes: a full disk shows there.
    const bool written = IMG_SavePNG_RW(shot.get(), rw, 0) == 0;
    // The close stands first so that it also runs when writing failed. IMG_SavePNG_RW() was told
    // to leave the stream open, as closing it there would hide the result.
    return SDL_RWclose(rw) == 0 && written;
}

bool SdlBackend::save_scene_picture(World& world, const std::string& file,
                                    const GameObject& subject) {
    SDL_SetRenderTarget(m_renderer.get(), nullptr);
    DrawOptions alone;
    alone.only = &subject;
    Camera& camera = world.main_camera();
    const SDL_Color background = to_sdl(camera.background);
    // Framed on the subject for this one drawing: big, centred, nothing of it cut.
    const std::optional<WorldBox> box = seen_box(subject, camera);
    std::optional<CameraAim> aim;
    // The camera is aimed at the subject for as long as aim lives. The drawing and the pixel
    // positions below must both fall within that time to agree.
    if (box) aim.emplace(camera, *box);
    m_scene->draw(world, m_width, m_height, alone);
    const ScreenMap map(camera, m_width, m_height);
    const SDL_Rect picture = map.viewport();
    // Without a box, the whole picture is searched and no margin applies.
    SDL_Rect search{0, 0, picture.w, picture.h};
    int margin = 0;
    if (box) {
        const float m = picture_margin(*box);
        // World y grows upwards and pixel y downwards, so the top left corner comes from x0 and
        // y1, the bottom right from x1 and y0.
        const SDL_FPoint a = map.to_pixels({box->x0 - m, box->y1 + m, 0}),
                         b = map.to_pixels({box->x1 + m, box->y0 - m, 0});
        // Made relative to the picture, with 1 added because the casts cut fractions off. For a
        // picture at (10, 0), corners (110.5, 40.2) and (210.9, 140.8) give x 100, y 40 and a size
        // of 101 by 101.
        search = {static_cast<int>(a.x) - picture.x, static_cast<int>(a.y) - picture.y,
                  static_cast<int>(b.x - a.x) + 1, static_cast<int>(b.y - a.y) + 1};
        margin = static_cast<int>(m * map.pixels_per_unit());
    }
    // The map is not used after this point, so the world's camera can be let go before the slower
    // reading and saving.
    aim.reset();
    SurfacePtr frame(
        SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 24, SDL_PIXELFORMAT_RGB24));
    bool read = frame && SDL_RenderReadPixels(m_renderer.get(), &picture, SDL_PIXELFORMAT_RGB24,
                                              frame->pixels, frame->pitch) == 0;
    // Cut to what the subject drew (a picture's see-through edges are not the cake).
    SDL_Rect drawn = read ? drawn_rect(*frame, search, background, margin) : SDL_Rect{};
    // When nothing differs enough to be found, the full picture is kept rather than an empty one.
    if (drawn.w <= 0 || drawn.h <= 0) drawn = {0, 0, picture.w, picture.h};
    SurfacePtr shot(
        read ? SDL_CreateRGBSurfaceWithFormat(0, drawn.w, drawn.h, 24, SDL_PIXELFORMAT_RGB24)
             : nullptr);
    // From here read also means that the cut-out was made, so the saving below needs only this one
    // check.
    read = shot && SDL_BlitSurface(frame.get(), &drawn, shot.get(), nullptr) == 0;
    // Written aside and moved in: a full disk leaves no half picture behind.
    const std::string part = file + ".part";
    std::error_code ec;
    if (read && IMG_SavePNG(shot.get(), part.c_str()) == 0) {
        // The part file lies in the same folder as the target, so the move is a rename within one
        // file system and replaces an older picture whole.
        std::filesystem::rename(part, file, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(part, ec);
    world.log().warning("could not keep the picture " + file + ": " +
                        (!read ? std::string("the frame could not be read")
                         : ec  ? ec.message()
                               : std::string(SDL_GetError())));
    return false;
}

void SdlBackend::set_fullscreen(bool on) {
    // Repeating the current state must do nothing: entering twice would store the desktop's size
    // in m_windowed and lose the size to return to.
    if (m_offscreen || on == m_fullscreen) return;
    // Full screen is a borderless window the desktop's size, not SDL's full-screen
    // state: that asks the window manager, and without one (a bare X server, a
    // kiosk) SDL takes the window to be the screen's size while it stays as it
    // was, so the picture came out cropped, and stayed so after leaving.
    SDL_Window* window = m_window.get();
    if (on) {
        SDL_Rect desktop;
        // Nothing has been changed yet, so a failure here leaves the window and m_fullscreen as
        // they were.
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) != 0) return;
        // Place and size are noted before the border goes and the window grows, because leaving
        // full screen restores exactly these.
        SDL_GetWindowPosition(window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(window, &m_windowed.w, &m_windowed.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowResizable(window, SDL_FALSE);
        SDL_SetWindowPosition(window, desktop.x, desktop.y);
        SDL_SetWindowSize(window, desktop.w, desktop.h);
        SDL_RaiseWindow(window);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowResizable(window, SDL_TRUE);
        SDL_SetWindowSize(window, m_windowed.w, m_windowed.h);
        SDL_SetWindowPosition(window, m_windowed.x, m_windowed.y);
    }
    m_fullscreen = on;
    // Takes up the new size at once, so that the next frame is not laid out for the old one.
    refresh_size();
}

bool SdlBackend::fullscreen() const {
    return m_fullscreen;
}

}  // namespace crumb::sdl
