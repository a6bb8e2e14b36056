#include "engine/store/file_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

namespace crumb {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string reason(int err) {
    return std::generic_category().message(err);
}

// The tail is fixed so a leftover from a crash can be found and removed on the next start.
fs::path temp_path_for(const fs::path& file) {
    fs::path tmp = file;
    tmp += ".tmp";
    return tmp;
}

// Keys come from the game and are printed into the log; invalid UTF-8 must not throw here.
std::string quote_key(std::string_view key) {
    return json(std::string(key)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// nlohmann refuses to write strings that are not UTF-8; such a key can live only in memory.
bool encodable(const std::string& key) {
    try {
        (void)json(key).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// Some file systems refuse fsync on a directory; the rename itself is still atomic there.
std::optional<int> sync_dir(const fs::path& dir) {
    const char* name = dir.empty() ? "." : dir.c_str();
    int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err != 0 && err != EINVAL && err != ENOTSUP) return err;
    return std::nullopt;
}

// Creates the missing ancestors top-down, syncing each parent so the new entries themselves
// survive a crash; otherwise a durable file could sit in a directory that vanishes.
std::optional<std::string> make_dirs(const fs::path& dir) {
    if (dir.empty()) return std::nullopt;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::nullopt;
        return dir.string() + ": " + reason(ENOTDIR);
    }
    if (errno != ENOENT) return dir.string() + ": " + reason(errno);
    if (auto failure = make_dirs(dir.parent_path())) return failure;
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        return "creating " + dir.string() + ": " + reason(errno);
    }
    if (auto err = sync_dir(dir.parent_path())) {
        return "syncing " + dir.parent_path().string() + ": " + reason(*err);
    }
    return std::nullopt;
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Either the whole of `text` ends up at `file`, or the file keeps its previous content.
std::optional<std::string> replace_file(const fs::path& file, std::string_view text) {
    const fs::path dir = file.parent_path();
    if (auto failure = make_dirs(dir)) return failure;

    const fs::path tmp = temp_path_for(file);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "creating " + tmp.string() + ": " + reason(errno);

    std::optional<std::string> failure;
    if (!write_all(fd, text)) {
        failure = "writing " + tmp.string() + ": " + reason(errno);
    } else if (::fsync(fd) != 0) {
        failure = "syncing " + tmp.string() + ": " + reason(errno);
    }
    // close() is where some network file systems finally report a failed write.
    if (::close(fd) != 0 && !failure) failure = "closing " + tmp.string() + ": " + reason(errno);
    if (!failure && ::rename(tmp.c_str(), file.c_str()) != 0) {
        failure = "renaming " + tmp.string() + ": " + reason(errno);
    }
    if (failure) {
        ::unlink(tmp.c_str());
        return failure;
    }
    if (auto err = sync_dir(dir)) return "syncing " + dir.string() + ": " + reason(*err);
    return std::nullopt;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult read_file(const fs::path& file, std::string& out, int& err) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return err == ENOENT || err == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return ReadResult::Failed;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

// nlohmann reports the offset of the last byte it read; people editing the file by hand
// want a line and column.
std::string position_of(const std::string& text, size_t byte) {
    size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    size_t line = 1, line_start = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - line_start + 1);
}

std::optional<int> as_int(const json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Returns what is wrong with the text, or nothing when every entry was read.
std::optional<std::string> parse_values(const std::string& text,
                                        std::map<std::string, int, std::less<>>& out) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "empty, not valid JSON";
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return "not valid JSON (" + position_of(text, e.byte) + ")";
    }
    if (!doc.is_object()) return std::string("not a JSON object (found ") + doc.type_name() + ")";
    for (const auto& [key, value] : doc.items()) {
        auto i = as_int(value);
        if (!i) {
            std::string found = value.is_number() ? value.dump() : value.type_name();
            return "value of " + quote_key(key) + " is not an int (found " + found + ")";
        }
        out.emplace(key, *i);
    }
    return std::nullopt;
}

}  // namespace

FileStore::FileStore(fs::path file, Log& log) : m_path(std::move(file)), m_log(log) {
    if (m_path.empty()) return;
    // A temporary file is only ever a write cut short; the real file is still the truth.
    ::unlink(temp_path_for(m_path).c_str());
    load();
}

void FileStore::load() {
    std::string text;
    int err = 0;
    switch (read_file(m_path, text, err)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Failed:
            keep_aside("unreadable (" + reason(err) + ")");
            return;
        case ReadResult::Ok:
            break;
    }
    std::map<std::string, int, std::less<>> values;
    if (auto problem = parse_values(text, values)) {
        keep_aside(*problem);
        return;
    }
    m_values = std::move(values);
}

void FileStore::keep_aside(const std::string& problem) {
    const std::string head = "prefs file " + m_path.string() + ": " + problem;
    // Never reuse a name: an earlier damaged file may be the only copy of someone's progress.
    int err = EEXIST;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = m_path;
        aside += ".damaged-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (errno != ENOENT || ::rename(m_path.c_str(), aside.c_str()) != 0) {
            err = errno;
            break;
        }
        (void)sync_dir(m_path.parent_path());
        m_log.error(head + "; kept aside as " + aside.string());
        return;
    }
    m_can_write = false;
    m_log.error(head + "; could not keep it aside (" + reason(err) +
                "), changes will not be saved");
}

int FileStore::get_int(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

bool FileStore::has_key(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void FileStore::set_int(std::string_view key, int value) {
    // Called from gameplay code in the middle of a frame: nothing may escape from here.
    try {
        auto it = m_values.find(key);
        if (it != m_values.end() && it->second == value && !m_dirty) return;
        if (it == m_values.end()) {
            it = m_values.emplace(std::string(key), value).first;
            if (!m_path.empty() && !encodable(it->first)) {
                m_log.error("prefs file " + m_path.string() + ": key " + quote_key(key) +
                            " is not valid UTF-8, kept in memory only");
            }
        }
        it->second = value;
        save();
    } catch (const std::exception& e) {
        m_log.error("prefs file " + m_path.string() + ": could not save (" + e.what() +
                    "), value kept in memory");
        m_dirty = true;
    }
}

void FileStore::flush() {
    if (!m_dirty) return;
    try {
        save();
    } catch (const std::exception& e) {
        m_log.error("prefs file " + m_path.string() + ": could not save (" + e.what() + ")");
    }
}

void FileStore::save() {
    if (m_path.empty() || !m_can_write) return;
    if (auto failure = replace_file(m_path, serialize())) {
        m_dirty = true;
        m_log.error("prefs file " + m_path.string() + ": could not save (" + *failure +
                    "), value kept in memory");
        return;
    }
    m_dirty = false;
}

std::string FileStore::serialize() const {
    json doc = json::object();
    for (const auto& [key, value] : m_values) {
        if (encodable(key)) doc[key] = value;
    }
    return doc.dump(2) + "\n";
}

int MemoryStore::get_int(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

bool MemoryStore::has_key(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void MemoryStore::set_int(std::string_view key, int value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

}  // namespace crumb
