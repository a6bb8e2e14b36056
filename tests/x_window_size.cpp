/*
 * Asks the X server for a window's width and height.
 */
#include "x_window_size.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

SDL_Point x_window_size(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to know the struct's layout, and fails if unset.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {-1, -1};
    XSync(info.info.x11.display, False);
    XWindowAttributes attributes;
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    return {attributes.width, attributes.height};
}
