#pragma once
// Ints kept in a JSON object on disk. Each change replaces the whole file (temporary file,
// fsync, rename, fsync of the directory) before set_int returns, so after a crash at any
// moment the file holds either the old or the new content, never a mix of the two.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/log.hpp"
#include "platform/store.hpp"

namespace crumb {

class FileStore : public KeyValueStore {
public:
    // An empty path keeps everything in memory and never touches the disk.
    FileStore(std::filesystem::path file, Log& log);
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    int get_int(std::string_view key, int fallback = 0) const override;
    bool has_key(std::string_view key) const override;
    // Never throws: a failed write is logged and the value stays in memory until a later
    // write or flush() succeeds.
    void set_int(std::string_view key, int value) override;
    void flush() override;

    const std::filesystem::path& path() const { return m_path; }

private:
    void load();
    void keep_aside(const std::string& problem);
    void save();
    std::string serialize() const;

    std::filesystem::path m_path;
    Log& m_log;
    std::map<std::string, int, std::less<>> m_values;
    // Memory holds changes the file does not have yet (the last write failed).
    bool m_dirty = false;
    // A damaged file that could not be moved out of the way must not be overwritten.
    bool m_can_write = true;
};

class MemoryStore : public KeyValueStore {
public:
    int get_int(std::string_view key, int fallback = 0) const override;
    bool has_key(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    void flush() override {}

private:
    std::map<std::string, int, std::less<>> m_values;
};

}  // namespace crumb
