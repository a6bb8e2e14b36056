#pragma once
// Ints kept on disk, in a file of two checksummed copies (engine/store/store_slots.hpp).
// Each change is written over the older copy in place and made durable before set_int
// returns: no new disk blocks are needed, so a full disk still takes an unlock, and
// after a crash at any moment the newer intact copy holds the old or the new content.
// A save that cannot reach the file at all (a read-only file system) is kept in a
// private folder elsewhere and written into the file by the next start that can.
//
// Two copies of the game may share the file: each write happens under an advisory lock
// and first merges what the other copy saved, so neither loses the other's unlocks.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/pending_saves.hpp"
#include "engine/store/store_entries.hpp"
#include "engine/store/store_slots.hpp"
#include "platform/log.hpp"
#include "platform/store.hpp"

namespace crumb {

class FileStore : public KeyValueStore {
public:
    // An empty path keeps everything in memory and never touches the disk. So does a
    // path that names anything but a regular file (or nothing), or a file too large
    // to be ours: one error line, and the file is never written over.
    // `pending_dirs`: where saves that cannot reach the file wait for a later start.
    FileStore(std::filesystem::path file, Log& log,
              std::vector<std::filesystem::path> pending_dirs = pending_saves::default_dirs());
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
    // Reads the file into memory (at start) or merges it (before a write), and notes
    // its slots. Stop: the file must not be written now.
    enum class Read { Go, Stop };
    Read read_file(bool at_start);
    void refuse(const std::string& problem);
    void keep_whole_file_aside(const std::string& problem);
    // Keeps the file as it is aside and logs each problem once.
    void report_damage(const std::vector<std::string>& problems);
    void save();
    // The write itself, with the lock held.
    void write_locked();
    // Every write of the store file goes through here.
    void write_values();
    std::optional<std::string> write_file(const std::string& text);
    void failed_save(const std::string& failure);
    void take_pending();
    std::string head() const;

    std::filesystem::path m_path;
    Log& m_log;
    StoreValues m_values;
    // Keys this copy of the game has set; on a merge they win over the file's.
    std::set<std::string, std::less<>> m_changed;
    // Keys set since the last save that reached the file.
    std::set<std::string, std::less<>> m_unsaved;
    // The slots of the file as last read or written.
    std::uint64_t m_seq = 0;
    std::size_t m_current_offset = 0;
    std::size_t m_slot_bytes = 0;  // 0: not in slots (yet), the next write makes them
    std::vector<std::filesystem::path> m_pending_dirs;
    // Pending saves that the next successful write makes needless.
    std::vector<std::filesystem::path> m_pending_files;
    // Memory holds changes the file does not have yet (the last write failed).
    bool m_dirty = false;
    // A damaged file that could not be moved out of the way must not be overwritten.
    bool m_can_write = true;
    // The last read found damage (entries dropped, a wrong size), which the file should lose.
    bool m_dropped = false;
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
