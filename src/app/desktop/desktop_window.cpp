/*
 * Turns SDL events into the closed, paused and debug state that the driving loop reads back. Focus
 * and minimising go through update_pause(), which tells the backend and lets go of the pointer;
 * size changes go through update_mapping(), which keeps pointer positions in step with the drawn
 * picture. Events that are neither window, application nor key events fall through to the pointer.
 */
#include "app/desktop/desktop_window.hpp"

namespace crumb {

sdl::SdlBackendConfig desktop_config(const Options& o, bool offscreen) {
    sdl::SdlBackendConfig c;
    c.width = o.width;
    c.height = o.height;
    c.offscreen = offscreen;
    // Windowed wins when both are asked for.
    c.fullscreen = o.fullscreen && !o.windowed;
    c.muted = o.mute;
    return c;
}

DesktopWindow::DesktopWindow(sdl::SdlBackend& backend) : m_backend(backend) {
    update_mapping();
}

void DesktopWindow::update_mapping() {
    int ww = 0, wh = 0;
    // SDL gives mouse positions in window units, which on a high-density display can differ from
    // the pixels drawn, so the mapping needs both sizes.
    SDL_GetWindowSize(m_backend.window(), &ww, &wh);
    Vec2 px = m_backend.screen_size();
    m_pointer.set_mapping(ww, wh, static_cast<int>(px.x), static_cast<int>(px.y));
}

void DesktopWindow::update_pause() {
    m_backend.set_paused(paused());
    // The button may come up while another window has the focus, and this one would then not hear
    // of it.
    if (paused()) m_pointer.release();
}

KeyAction DesktopWindow::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            m_closed = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            m_focused = false;
            update_pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            m_focused = true;
            update_pause();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back maximised, so this ends the minimised state as
                // well.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    m_minimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    m_backend.refresh_size();
                    update_mapping();
                    break;
                default:
                    break;
            }
            // Runs after window events that changed nothing too, so the backend can be told the
            // same state repeatedly.
            update_pause();
            break;
        case SDL_KEYDOWN:
            switch (KeyAction a = key_action(e.key)) {
                case KeyAction::ToggleFullscreen:
                    m_backend.set_fullscreen(!m_backend.fullscreen());
                    // The size may have changed with the mode; mapping at once keeps the next
                    // pointer event right without waiting for a size event.
                    update_mapping();
                    break;
                case KeyAction::ToggleMute:
                    m_backend.set_muted(!m_backend.muted());
                    break;
                case KeyAction::ToggleDebug:
                    m_debug = !m_debug;
                    break;
                default:
                    return a;
            }
            break;
        default:
            m_pointer.handle(e);
            break;
    }
    return KeyAction::None;
}

}  // namespace crumb
