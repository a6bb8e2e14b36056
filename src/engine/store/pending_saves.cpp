/*
 * Parks values that could not reach the store file in a small JSON file, named after the store's
 * path. write stops at the first folder that works, while read looks through them all and also
 * returns the files it recognised, which the caller passes to remove once the values are saved. A
 * file is accepted only if the path stored under "for" equals the store's identity, so read and
 * write have to build that identity in the same way.
 */
#include "engine/store/pending_saves.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/store/store_file.hpp"

namespace crumb::pending_saves {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string identity(const fs::path& store_file) {
    std::error_code ec;
    // Absolute and normalized as text, so a start from another working folder gives the same id;
    // symbolic links are not resolved.
    fs::path p = fs::absolute(store_file, ec);
    return (ec ? store_file : p).lexically_normal().string();
}

fs::path name_in(const fs::path& dir, const std::string& id) {
    // FNV-1a: a short stable name; the path inside settles any collision.
    std::uint64_t h = 1469598103934665603ull;
    // The constants and the format below are part of the file name: after a change, saves already
    // waiting would not be found.
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return dir / (std::string("pending-") + hex + ".json");
}

// Another user could have made the folder to read or plant saves: only a real
// folder of ours that nobody else may write or read is used.
bool private_dir(const fs::path& dir, bool create) {
    // The result is ignored because mkdir also fails when the folder exists; the checks below
    // decide.
    if (create) ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    // lstat does not follow a link, so a symbolic link to a folder is turned away. Mode 0700
    // passes and 0750 does not, as 0750 & 077 is 050.
    if (::lstat(dir.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::vector<fs::path> default_dirs() {
#ifdef __EMSCRIPTEN__
    return {};  // the browser's storage has no second file system to fall back on
#else
    std::vector<fs::path> dirs;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        dirs.push_back(fs::path(runtime) / "CrumbStudio-Crumb");
    // The user id is in the name because /dev/shm and the temporary folder are commonly shared
    // between users.
    const std::string own = "crumb-saves-" + std::to_string(::geteuid());
    dirs.push_back(fs::path("/dev/shm") / own);
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (!ec && tmp != "/dev/shm") dirs.push_back(tmp / own);
    return dirs;
#endif
}

Found read(const std::vector<fs::path>& dirs, const fs::path& store_file) {
    Found found;
    const std::string id = identity(store_file);
    for (const fs::path& dir : dirs) {
        if (!private_dir(dir, false)) continue;
        const fs::path file = name_in(dir, id);
        store_file::Read r = store_file::read(file);
        if (r.status != store_file::Read::Status::Ok) continue;
        // Parsed without exceptions: broken text gives a discarded value, which is not an object
        // and is skipped below.
        const json doc = json::parse(r.text, nullptr, false);
        if (!doc.is_object() || doc.value("for", "") != id) continue;
        found.files.push_back(file);
        const auto values = doc.find("values");
        if (values == doc.end() || !values->is_object()) continue;
        for (const auto& [key, value] : values->items()) {
            if (!value.is_number_integer()) continue;
            const auto n = value.get<long long>();
            if (n < INT_MIN || n > INT_MAX) continue;
            // emplace keeps the first value of a key, so an earlier folder wins over a later one.
            found.values.emplace(key, static_cast<int>(n));
        }
    }
    return found;
}

std::optional<fs::path> write(const std::vector<fs::path>& dirs, const fs::path& store_file,
                              const StoreValues& values, std::string& problem) {
    const std::string id = identity(store_file);
    json doc = {{"for", id}, {"values", json::object()}};
    for (const auto& [key, value] : values)
        if (writable_key(key)) doc["values"][key] = value;
    const std::string text = doc.dump(1) + "\n";
    // Only the returned path tells success: this text stays in `problem` even when the first
    // folder takes the file.
    problem = "no folder for them";
    for (const fs::path& dir : dirs) {
        if (!private_dir(dir, true)) {
            problem = dir.string() + " is not a private folder";
            continue;
        }
        const fs::path file = name_in(dir, id);
        if (auto failure = store_file::replace(file, text)) {
            problem = *failure;
            continue;
        }
        return file;
    }
    return std::nullopt;
}

void remove(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) ::unlink(file.c_str());
}

}  // namespace crumb::pending_saves
