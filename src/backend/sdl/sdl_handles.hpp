/*
 * One deleter type with an overload per object kind serves all the smart pointers here, and the
 * pointer's static type picks the matching free call.
 */
#pragma once
// Owning pointers for SDL's objects, so every early return frees what it made.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace crumb::sdl {

// unique_ptr skips its deleter for null, so a failed creation can be stored directly. Textures
// should go before their renderer, and fonts before TTF_Quit.
struct Deleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(SDL_Cursor* p) const { SDL_FreeCursor(p); }
    void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, Deleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, Deleter>;
using FontPtr = std::unique_ptr<TTF_Font, Deleter>;

}  // namespace crumb::sdl
