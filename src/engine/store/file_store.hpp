#pragma once
// Ints kept in a JSON object on disk. Each change replaces the whole file (temporary file,
// fsync, rename, fsync of the directory) before set_int returns, so after a crash at any
// moment the file holds either the old or the new content, never a mix of the two.
//
// Two copies of the game may share the file: each write happens under an advisory lock
// and first merges what the other copy saved, so neither loses the other's unlocks.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/store_entries.hpp"
#include "platform/log.hpp"
#include "platform/store.hpp"

namespace crumb {

class FileStore : public KeyValueStore {
public:
    // An empty path keeps everything in memory and never touches the disk. So does a
    // path that names anything but a regular file (or nothing), or a file too large
    // to be ours: one error line, and the file is never written over.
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
    void load(bool may_write);
    void refuse(const std::string& problem);
    void keep_whole_file_aside(const std::string& problem);
    void report_dropped(const StoreEntries& entries);
    void save();
    // The write itself, with the lock held.
    void write_locked();
    void write_values();
    void failed_save(const std::string& failure);
    std::string head() const;

    std::filesystem::path m_path;
    Log& m_log;
    StoreValues m_values;
    // Keys this copy of the game has set; on a merge they win over the file's.
    std::set<std::string, std::less<>> m_changed;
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
