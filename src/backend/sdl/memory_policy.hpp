#pragma once
// How the process asks the C library for memory and gives it back: set once at
// start-up, when the renderer (and so its driver's habits) is known.

#include "backend/sdl/driver_quirks.hpp"

namespace crumb::sdl {

void set_memory_policy(const DriverQuirks& quirks);

// Hands large freed blocks back to the system: rasterising a scene's pictures
// leaves them in the allocator's arenas (one per thread that rasterised), and
// without this the process only ever grows.
void return_freed_memory();

}  // namespace crumb::sdl
