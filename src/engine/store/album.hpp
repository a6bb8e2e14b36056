#pragma once
// An album of pictures the game keeps in its save folder (the cakes a child
// made): numbered PNG files, the newest kept, the oldest dropped. Nothing here
// touches the key-value store beside it, so a full disk or a bad file in the
// album costs a picture at most, never an unlock.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crumb::album {

// The album's pictures, oldest first (by their number; other files are not its own).
std::vector<std::filesystem::path> pictures(const std::filesystem::path& folder,
                                            std::string_view stem);

// Makes room for one more picture, keeping at most `newest` with it, and returns
// the path it goes to ("cake-000007.png" after "cake-000006.png"); nothing, with
// the reason in `problem`, when the folder cannot be made.
std::optional<std::filesystem::path> next_picture(const std::filesystem::path& folder,
                                                  std::string_view stem, int newest,
                                                  std::string& problem);

// The pixel size a PNG file's header gives; false for a file that is not a PNG.
bool png_size(const std::filesystem::path& file, int& width, int& height);

}  // namespace crumb::album
