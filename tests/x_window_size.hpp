#pragma once
// The size of a window as the X server has it, not as SDL believes it is ({-1, -1}
// when the window is not on X11). Apart, since Xlib's macros (None, Bool) clash
// with names in the game's headers.

#include <SDL.h>

SDL_Point x_window_size(SDL_Window* window);
