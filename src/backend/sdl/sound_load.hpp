#pragma once
// A sound file read, checked and decoded by the mixer (which must be open).

#include <string>

#include "backend/sdl/sdl_handles.hpp"

namespace crumb::sdl {

constexpr std::size_t kMaxSoundBytes = 64u << 20;

// The decoded sound; null with the reason ("the fmt chunk at byte 12: has 0
// channels") in `problem`.
ChunkPtr load_sound(const std::string& path, std::string& problem);

}  // namespace crumb::sdl
