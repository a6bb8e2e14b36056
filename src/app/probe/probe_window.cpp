/*
 * Pairs the SDL window's size with the backend's drawing size for the probe's pixel-to-window
 * conversion.
 */
#include "app/probe/probe_window.hpp"

namespace crumb {

WindowMap window_map(sdl::SdlBackend& backend) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(backend.window(), &ww, &wh);
    const Vec2 px = backend.screen_size();
    return {static_cast<float>(ww), static_cast<float>(wh), px.x, px.y};
}

}  // namespace crumb
