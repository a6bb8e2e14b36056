/*
 * Works out which workarounds the current renderer needs, and provides the wait that one of them
 * calls for. Decisions rest on SDL's renderer name, and for OpenGL also on the driver's own
 * string, which can be read only while a GL context is current.
 */
#include "backend/sdl/driver_quirks.hpp"

#include <SDL_opengl.h>

#include <cstring>

namespace crumb::sdl {

namespace {
std::string renderer_name(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
}

// The prefix also matches SDL's OpenGL ES renderers, such as opengles2.
bool is_opengl(SDL_Renderer* renderer) {
    return renderer_name(renderer).starts_with("opengl") && SDL_GL_GetCurrentContext();
}

using GlFinish = void(APIENTRY*)();
using GlGetString = const GLubyte*(APIENTRY*)(GLenum);
}  // namespace

DriverQuirks detect_driver_quirks(SDL_Renderer* renderer) {
    DriverQuirks quirks;
    const std::string name = renderer_name(renderer);
    quirks.large_blocks_to_system = !name.empty() && name != "software";
    quirks.one_size_for_render_targets = name.starts_with("opengl");
    if (is_opengl(renderer)) {
        auto get_string = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
        const GLubyte* name = get_string ? get_string(GL_RENDERER) : nullptr;
        if (name) quirks.gl_renderer = reinterpret_cast<const char*>(name);
        quirks.finish_before_target_switch =
            quirks.gl_renderer.find("llvmpipe") != std::string::npos;
    }
    // Read last so that it overrides detection; any value other than exactly 0 switches the wait
    // on.
    if (const char* forced = SDL_getenv("CRUMB_FINISH_BEFORE_TARGET_SWITCH"))
        quirks.finish_before_target_switch = std::strcmp(forced, "0") != 0;
    return quirks;
}

void finish_drawing(SDL_Renderer* renderer) {
    if (!is_opengl(renderer)) return;
    static const auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    // SDL batches its draw calls, so they must be flushed to GL first; glFinish cannot wait for
    // commands still in SDL's queue.
    SDL_RenderFlush(renderer);
    if (finish) finish();
}

}  // namespace crumb::sdl
