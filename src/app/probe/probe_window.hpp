#pragma once
// The window map of the SDL window the game draws in (desktop and browser alike).

#include "app/probe/probe.hpp"
#include "backend/sdl/sdl_backend.hpp"

namespace crumb {

WindowMap window_map(sdl::SdlBackend& backend);

}  // namespace crumb
