#pragma once
// What every run in the window answers to, whoever drives the world: closing,
// focus (the game pauses and its sound holds while the window is in the
// background or minimised), size changes, full screen, mute and the debug overlay.

#include <SDL.h>

#include "app/desktop/desktop_input.hpp"
#include "app/session/options.hpp"
#include "backend/sdl/sdl_backend.hpp"

namespace crumb {

// The backend settings the options ask for: size, full screen, mute.
sdl::SdlBackendConfig desktop_config(const Options& options, bool offscreen);

class DesktopWindow {
public:
    explicit DesktopWindow(sdl::SdlBackend& backend);

    // Handles one event. Returns the key action it did not deal with itself
    // (the back key); pointer events go to pointer().
    KeyAction handle(const SDL_Event& e);

    bool closed() const { return m_closed; }
    bool paused() const { return !m_focused || m_minimised; }
    bool debug() const { return m_debug; }
    PointerInput& pointer() { return m_pointer; }

private:
    void update_pause();
    void update_mapping();

    sdl::SdlBackend& m_backend;
    PointerInput m_pointer;
    bool m_closed = false;
    bool m_focused = true;
    bool m_minimised = false;
    bool m_debug = false;
};

}  // namespace crumb
