#pragma once
// The desktop machine: an SDL2 window (or SDL's offscreen video driver, for
// pictures without a display), drawing, SDL_mixer sound, the system pointer and
// the system opener for addresses.

#include <SDL.h>

#include <memory>
#include <string>

#include "backend/sdl/ad_overlay.hpp"
#include "backend/sdl/particle_fields.hpp"
#include "backend/sdl/scene_renderer.hpp"
#include "backend/sdl/sdl_audio.hpp"
#include "backend/sdl/sdl_handles.hpp"
#include "engine/backend.hpp"
#include "platform/input.hpp"

namespace crumb {
class World;
}

namespace crumb::sdl {

struct SdlBackendConfig {
    int width = 1200;
    int height = 800;
    // No window: SDL's offscreen video driver with the software renderer, the
    // same drawing code; no sound and no system opener either.
    bool offscreen = false;
    bool fullscreen = false;
    bool vsync = true;
    bool sound = true;
    bool muted = false;
    // The sound device opens at open_audio(), so the first frame need not wait for it.
    bool audio_later = false;
    std::string title = "Crumb";
    std::string font_file = CRUMB_FONT_FILE;
};

class SdlBackend final : public Backend {
public:
    // Throws std::runtime_error with SDL's reason when no window or renderer opens.
    explicit SdlBackend(const SdlBackendConfig& config);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // --- Backend ------------------------------------------------------------------
    Vec2 screen_size() const override {
        return {static_cast<float>(m_width), static_cast<float>(m_height)};
    }
    void play_audio(const AudioSource& source, const AudioClip& clip, bool one_shot) override;
    void stop_audio(const AudioSource& source) override;
    void particles(const ParticleSystem& system, bool playing) override;
    void open_url(std::string_view address) override;
    void set_cursor_visible(bool visible) override;
    bool draws() const override { return true; }
    bool scene_content_ready(std::string_view scene) override;
    // Within the picture's rectangle (no bars), written aside and moved in.
    bool save_scene_picture(World& world, const std::string& png_file,
                            const GameObject& subject) override;

    // --- driving --------------------------------------------------------------------
    // The simulated networks whose ads the window draws and whose buttons the player
    // presses (the ones the world was given); none: no ads on screen.
    void show_ads(SimulatedAdNetworks* ads) { m_shown_ads = ads; }
    // Brings sound in step with the world (sources that are gone fall silent) and
    // draws its frame into the back buffer.
    void draw_frame(World& world, const DrawOptions& options = {});
    // While a full-screen ad shows, the pointer works its close and skip buttons and
    // the game sees no press: true (and the pointer emptied) in that case.
    bool ad_takes_pointer(World& world, PointerState& pointer);
    void present();
    // Saves the frame drawn last as a PNG; call before present().
    // The frame as a PNG: into a file the game's tools name, or (the game's own
    // pictures, see OutputFolder) into an open file descriptor, which it closes.
    bool save_png(const std::string& file);
    bool save_png_to(int fd);
    // Reads the drawing area's size again (after a window event); true when it
    // changed, in which case pictures are rasterised anew.
    bool refresh_size();

    void set_fullscreen(bool on);
    bool fullscreen() const;
    // Opens a sound device left for later (SdlBackendConfig::audio_later).
    void open_audio() { m_audio->open(); }
    void set_muted(bool muted) { m_audio->set_muted(muted); }
    bool muted() const { return m_audio->muted(); }
    void set_paused(bool paused) { m_audio->set_paused(paused); }

    SDL_Window* window() const { return m_window.get(); }
    SDL_Renderer* renderer() const { return m_renderer.get(); }
    SdlAudio& audio() { return *m_audio; }
    SceneRenderer& scene_renderer() { return *m_scene; }
    // The scene `name`, built into the scratch world `next`: its pictures are made
    // over the frames that follow (SceneRenderer::prepare_ahead).
    // Its sounds are decoded too, when the pictures are made.
    void prepare_ahead(World& next, const std::string& name);
    ParticleFields& particle_fields() { return m_particles; }
    bool cursor_visible() const { return m_cursor_visible; }
    bool offscreen() const { return m_offscreen; }
    std::string renderer_name() const;

private:
    void sync_audio(World& world);
    SurfacePtr read_frame();

    bool m_offscreen;
    int m_width = 0, m_height = 0;
    bool m_cursor_visible = true;
    bool m_ttf = false;
    bool m_fullscreen = false;
    SDL_Rect m_windowed{};                  // where the window was before full screen
    const World* m_reporting_to = nullptr;  // whose log hears of unreadable pictures
    WindowPtr m_window;
    RendererPtr m_renderer;
    ParticleFields m_particles;
    std::unique_ptr<SdlAudio> m_audio;
    std::unique_ptr<SceneRenderer> m_scene;
    AdOverlay m_ads;
    SimulatedAdNetworks* m_shown_ads = nullptr;
};

}  // namespace crumb::sdl
