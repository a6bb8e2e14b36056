#include "backend/sdl/driver_quirks.hpp"

#include <SDL_opengl.h>

#include <cstring>

namespace crumb::sdl {

namespace {
bool is_opengl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::strncmp(info.name, "opengl", 6) == 0 && SDL_GL_GetCurrentContext();
}

using GlFinish = void(APIENTRY*)();
using GlGetString = const GLubyte*(APIENTRY*)(GLenum);
}  // namespace

DriverQuirks detect_driver_quirks(SDL_Renderer* renderer) {
    DriverQuirks quirks;
    SDL_RendererInfo info{};
    quirks.large_blocks_to_system = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                                    info.name && std::strcmp(info.name, "software") != 0;
    quirks.one_size_for_render_targets =
        quirks.large_blocks_to_system && info.name && std::strncmp(info.name, "opengl", 6) == 0;
    if (is_opengl(renderer)) {
        auto get_string = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
        const GLubyte* name = get_string ? get_string(GL_RENDERER) : nullptr;
        if (name) quirks.gl_renderer = reinterpret_cast<const char*>(name);
        quirks.finish_before_target_switch =
            quirks.gl_renderer.find("llvmpipe") != std::string::npos;
    }
    if (const char* forced = SDL_getenv("CRUMB_FINISH_BEFORE_TARGET_SWITCH"))
        quirks.finish_before_target_switch = std::strcmp(forced, "0") != 0;
    return quirks;
}

void finish_drawing(SDL_Renderer* renderer) {
    if (!is_opengl(renderer)) return;
    static const auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    SDL_RenderFlush(renderer);
    if (finish) finish();
}

}  // namespace crumb::sdl
