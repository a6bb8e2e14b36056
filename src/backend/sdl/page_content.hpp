#pragma once
// A web page receives the content a scene at a time (tools/web/content-loader.js); a
// desktop's content folder holds it all from the start.

#include <string_view>

namespace crumb::sdl {

// Whether every file the scene needs is in; on a page, asking fetches what is missing.
bool page_has_scene_content(std::string_view scene);

}  // namespace crumb::sdl
