#pragma once
// Sanitizer builds only: keeps every library loaded now in memory until the
// process ends. The leak checker runs at exit and finds blocks through pointers
// held in libraries' own memory; a graphics driver that SDL unloads as the window
// closes would take those pointers with it, and its live blocks would be reported
// as leaks of an unknown module that no suppression can name. Elsewhere a no-op.

namespace crumb::sdl {

void keep_loaded_libraries_for_leak_check();

}  // namespace crumb::sdl
