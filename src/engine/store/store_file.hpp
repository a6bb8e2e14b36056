#pragma once
// The store file on disk: reading it only when it is a regular file of sane size,
// replacing it whole and atomically, keeping damaged copies aside, and the lock
// that two running copies of the game take around each read-merge-write.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace crumb::store_file {

// A store of one int per unlockable item is a few kilobytes; anything near this is
// not ours, and reading it whole could exhaust memory.
inline constexpr std::size_t kMaxBytes = 1 << 20;

struct Read {
    enum class Status { Ok, Missing, Refused };
    Status status = Status::Missing;
    std::string text;
    // For Refused: what is wrong, e.g. "not a regular file (a named pipe)".
    std::string problem;
};

// Why the name cannot be a store file (it is a device, a pipe, a folder, or too
// large), or nothing when it is a regular file of sane size or names nothing.
std::optional<std::string> refusal(const std::filesystem::path& file);

// Never opens a device, a pipe or a directory (opening some has effects and reading
// others never ends), and never reads more than kMaxBytes.
Read read(const std::filesystem::path& file);

// Either the whole of `text` ends up at `file`, or the file keeps its previous
// content. The temporary file has a name no other process uses.
std::optional<std::string> replace(const std::filesystem::path& file, std::string_view text);

// Overwrites `bytes.size()` bytes at `offset` of the file in place and makes them
// durable: no new disk blocks are needed, so this works on a full disk. Only a
// regular file of exactly `file_bytes` bytes that no other name shares (a copy
// kept aside by a hard link must stay as it was) is written.
struct InPlace {
    enum class Status { Written, NotPossible, Failed };
    Status status = Status::NotPossible;
    std::string failure;
};
InPlace write_in_place(const std::filesystem::path& file, std::size_t offset,
                       std::string_view bytes, std::size_t file_bytes);

// Gives the file's current content a second name "FILE.damaged-N" that no earlier
// copy holds, and returns it; the file itself stays where it is.
std::optional<std::filesystem::path> keep_copy_aside(const std::filesystem::path& file,
                                                     std::string& problem);
// The same, moving the file away instead.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file,
                                                std::string& problem);

// Removes temporary files a write cut short left beside `file`; call it holding the lock.
void remove_stale_temporaries(const std::filesystem::path& file);

// An advisory lock on "FILE.lock", held for the lifetime of the object. Taking it
// waits for another process holding it, up to a few seconds.
class Lock {
public:
    enum class State {
        Held,
        // Locking is not possible here (no folder yet, read-only, a file system
        // without locks); going on unlocked is what the game did before locks.
        Unavailable,
        // Another process kept it past the wait.
        Busy,
    };

    explicit Lock(const std::filesystem::path& file);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

// Creates the missing folders above the file, each made durable.
std::optional<std::string> make_dirs(const std::filesystem::path& dir);

std::string reason(int err);

}  // namespace crumb::store_file
