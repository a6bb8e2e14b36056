#pragma once
// Saves that could not reach the store file (its file system read-only, gone, or
// full with no room kept), held in a private folder elsewhere until a later start
// of the game can write them into the store file. One file per store file, named
// after a hash of its path and naming that path inside:
//
//   {"for": "/home/ann/.local/share/CrumbStudio/Crumb/prefs.json",
//    "values": {"bonus heart": 1}}

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/store_entries.hpp"

namespace crumb::pending_saves {

// $XDG_RUNTIME_DIR/CrumbStudio-Crumb, then /dev/shm and the temporary folder
// (crumb-saves-UID): places on other file systems than the user's data, as a rule.
std::vector<std::filesystem::path> default_dirs();

struct Found {
    StoreValues values;
    std::vector<std::filesystem::path> files;
};

// Every pending value for `store_file` in the folders (later folders do not
// override earlier ones). Folders that are not private to this user are skipped.
Found read(const std::vector<std::filesystem::path>& dirs, const std::filesystem::path& store_file);

// Writes the values into the first folder that takes them, replacing what was
// pending there. Returns the file written, or the last failure in `problem`.
std::optional<std::filesystem::path> write(const std::vector<std::filesystem::path>& dirs,
                                           const std::filesystem::path& store_file,
                                           const StoreValues& values, std::string& problem);

void remove(const std::vector<std::filesystem::path>& files);

}  // namespace crumb::pending_saves
