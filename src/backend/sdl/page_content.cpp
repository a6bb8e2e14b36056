#include "backend/sdl/page_content.hpp"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// The node runner has no packages: it reads the project's own content folder.
EM_JS(int, crumb_content_ready, (const char* scene),
      { return Module.crumbContentReady ? Module.crumbContentReady(UTF8ToString(scene)) : 1; });
}  // namespace
#endif

namespace crumb::sdl {

bool page_has_scene_content(std::string_view scene) {
#ifdef __EMSCRIPTEN__
    return crumb_content_ready(std::string(scene).c_str()) != 0;
#else
    (void)scene;
    return true;
#endif
}

}  // namespace crumb::sdl
