#pragma once
// The scene a loading screen is about to open, built into a scratch world of its
// own that never wakes (none of its scripts runs, nothing of it is heard, kept or
// logged), so that the window can make its pictures a few a frame beforehand.

#include <string>

namespace crumb {

class World;
namespace sdl {
class SdlBackend;
}

void prepare_scene_ahead(World& world, sdl::SdlBackend& backend, const std::string& name);

}  // namespace crumb
