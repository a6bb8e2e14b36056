#pragma once
// A media file read whole, up to a limit it must not pass.

#include <cstddef>
#include <optional>
#include <string>

namespace crumb::sdl {

// The file's bytes, but never more than `limit + 1` of them: one past the limit is
// enough to refuse the file. Room is made for what the file holds, not for the limit
// (in the browser, zeroing a 64 MB buffer for each sound took 30 ms of a frame).
// Nothing when the file cannot be opened.
std::optional<std::string> read_at_most(const std::string& path, std::size_t limit);

}  // namespace crumb::sdl
