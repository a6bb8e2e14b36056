/*
 * Does the POSIX work on the store file: size-limited reads, whole replacement through a synced
 * temporary file and a rename, overwriting in place, setting copies aside, and an flock lock.
 * Failures come back as text or a status, worded from errno by reason(). None of the functions
 * takes the lock itself, so a caller that reads, merges and writes must hold a Lock around the
 * whole sequence. Functions that change names sync the folder afterwards, because a new name is
 * durable only once its folder is.
 */
#include "engine/store/store_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace crumb::store_file {

namespace fs = std::filesystem;

std::string reason(int err) {
    return std::generic_category().message(err);
}

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "an unknown kind of file";
}

std::string too_large(long long bytes) {
    return "larger than " + std::to_string(kMaxBytes / 1024) + " KB (" + std::to_string(bytes) +
           " bytes), not a store file of this game";
}

Read refused(std::string problem) {
    Read r;
    r.status = Read::Status::Refused;
    r.problem = std::move(problem);
    return r;
}

// Some file systems refuse fsync on a directory; the rename itself is still atomic there.
std::optional<int> sync_dir(const fs::path& dir) {
    // A bare file name has an empty parent path, which open() would refuse; it stands for the
    // current folder.
    const char* name = dir.empty() ? "." : dir.c_str();
    int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err != 0 && err != EINVAL && err != ENOTSUP) return err;
    return std::nullopt;
}

// write() may take fewer bytes than asked, so the rest is offered again: of 5000 bytes with 4096
// taken, 904 remain. On false, errno still holds the cause, which the callers read.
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

fs::path aside_name(const fs::path& file, int n) {
    fs::path aside = file;
    // += extends the file name itself, so prefs.json becomes prefs.json.damaged-1 in the same
    // folder; /= would add a path component.
    aside += ".damaged-" + std::to_string(n);
    return aside;
}

// Where no hard links can be made, the copy is written out; O_EXCL keeps it from
// ever replacing an earlier copy.
bool write_copy(const fs::path& file, const fs::path& aside, int& err) {
    Read original = read(file);
    if (original.status != Read::Status::Ok) {
        // read() gives its reason as text and not as an errno, so EIO stands for whatever went
        // wrong, a missing file included.
        err = EIO;
        return false;
    }
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = write_all(fd, original.text) && ::fsync(fd) == 0;
    // Taken at once, before close() and unlink() can change errno.
    err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    // An incomplete copy must not stay under a name that promises the old content.
    if (!ok) ::unlink(aside.c_str());
    return ok;
}

}  // namespace

std::optional<std::string> refusal(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // ENOTDIR means a part of the path is not a folder, so nothing can exist under this name;
        // that counts as missing, not as refused.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return "unreadable (" + reason(errno) + ")";
    }
    if (!S_ISREG(st.st_mode))
        return std::string("not a regular file (") + kind_of(st.st_mode) + ")";
    // The limit itself is still accepted: 1048576 bytes pass, 1048577 do not.
    if (static_cast<unsigned long long>(st.st_size) > kMaxBytes) return too_large(st.st_size);
    return std::nullopt;
}

Read read(const fs::path& file) {
    if (auto problem = refusal(file)) return refused(std::move(*problem));
    struct stat st {};

    // O_NONBLOCK: should the name be swapped for a pipe after the check, the open
    // does not wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // The file may vanish between the check and the open; the default Read says Missing.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return refused("unreadable (" + reason(errno) + ")");
    }
    Read r;
    // refusal() looked at the name, this looks at what was really opened, as the name may have
    // come to mean something else in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused("not a regular file (it changed while being opened)");
    }
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return refused("unreadable (" + reason(err) + ")");
        }
        r.text.append(buf, static_cast<size_t>(n));
        // Counted again while reading, because the file can grow after its size was checked. The
        // text exceeds the limit by at most one buffer before the loop gives up.
        if (r.text.size() > kMaxBytes) {
            ::close(fd);
            return refused(too_large(static_cast<long long>(r.text.size())) + " and growing");
        }
    }
    ::close(fd);
    r.status = Read::Status::Ok;
    return r;
}

// Creates the missing ancestors top-down, syncing each parent so the new entries themselves
// survive a crash; otherwise a durable file could sit in a directory that vanishes.
std::optional<std::string> make_dirs(const fs::path& dir) {
    // Ends the recursion for relative paths: "a/b" asks for "a", which asks for the empty path.
    if (dir.empty()) return std::nullopt;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::nullopt;
        return dir.string() + ": " + reason(ENOTDIR);
    }
    if (errno != ENOENT) return dir.string() + ": " + reason(errno);
    if (auto failure = make_dirs(dir.parent_path())) return failure;
    // EEXIST is accepted because another process may have made the folder since the stat above.
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        return "creating " + dir.string() + ": " + reason(errno);
    }
    if (auto err = sync_dir(dir.parent_path())) {
        return "syncing " + dir.parent_path().string() + ": " + reason(*err);
    }
    return std::nullopt;
}

std::optional<std::string> replace(const fs::path& file, std::string_view text) {
    const fs::path dir = file.parent_path();
    if (auto failure = make_dirs(dir)) return failure;

    // Beside the target, since rename() cannot cross file systems. The ".tmp" after the file name
    // is what remove_stale_temporaries looks for.
    std::string tmp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return "creating " + tmp + ": " + reason(errno);

    std::optional<std::string> failure;
    // mkostemp creates the file readable by its owner only; fchmod sets the mode regardless of the
    // umask.
    if (::fchmod(fd, 0644) != 0) {
        failure = "creating " + tmp + ": " + reason(errno);
    } else if (!write_all(fd, text)) {
        failure = "writing " + tmp + ": " + reason(errno);
    } else if (::fsync(fd) != 0) {
        failure = "syncing " + tmp + ": " + reason(errno);
    }
    // close() is where some network file systems finally report a failed write.
    if (::close(fd) != 0 && !failure) failure = "closing " + tmp + ": " + reason(errno);
    // Only after the text is synced and closed without error: renamed earlier, the name could
    // point at content that a crash then loses.
    if (!failure && ::rename(tmp.c_str(), file.c_str()) != 0) {
        failure = "renaming " + tmp + ": " + reason(errno);
    }
    if (failure) {
        ::unlink(tmp.c_str());
        return failure;
    }
    // The new text already stands at `file` here; a failure means only that the rename may not
    // survive a crash.
    if (auto err = sync_dir(dir)) return "syncing " + dir.string() + ": " + reason(*err);
    return std::nullopt;
}

InPlace write_in_place(const fs::path& file, std::size_t offset, std::string_view bytes,
                       std::size_t file_bytes) {
    InPlace r;
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // NotPossible means nothing was touched, which leaves the caller free to choose another
        // way of writing.
        r.status = errno == ENOENT ? InPlace::Status::NotPossible : InPlace::Status::Failed;
        r.failure = "opening " + file.string() + ": " + reason(errno);
        return r;
    }
    struct stat st {};
    // Checked on the open descriptor, so the answers belong to the file that will be written. With
    // the size as expected and the range inside it, such as 4096 bytes at offset 4096 of 8192, the
    // write cannot lengthen the file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        static_cast<unsigned long long>(st.st_size) != file_bytes ||
        offset + bytes.size() > file_bytes) {
        ::close(fd);
        return r;
    }
    // From here the file may already be changed, so each early return says Failed; after a partial
    // write the range can hold new bytes followed by old ones.
    r.status = InPlace::Status::Failed;
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno and makes no progress, so it ends the loop as EIO instead of
        // repeating for ever.
        if (n <= 0) {
            r.failure = "writing " + file.string() + ": " + reason(n < 0 ? errno : EIO);
            ::close(fd);
            return r;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += static_cast<size_t>(n);
    }
    // The size does not change, so syncing the data is enough; fdatasync may leave out the
    // timestamps.
    if (::fdatasync(fd) != 0) {
        r.failure = "syncing " + file.string() + ": " + reason(errno);
        ::close(fd);
        return r;
    }
    if (::close(fd) != 0) {
        r.failure = "closing " + file.string() + ": " + reason(errno);
        return r;
    }
    r.status = InPlace::Status::Written;
    return r;
}

std::optional<fs::path> keep_copy_aside(const fs::path& file, std::string& problem) {
    // Never reuse a name: an earlier damaged file may be the only copy of someone's progress.
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = aside_name(file, n);
        int err = 0;
        // linkat fails with EEXIST when the name is taken, so testing and claiming the name are
        // one step. AT_SYMLINK_FOLLOW links the file a symbolic link leads to, not the link
        // itself.
        if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            (void)sync_dir(file.parent_path());
            return aside;
        }
        err = errno;
        if (err == EEXIST) continue;
        // These say that a link cannot be made here, not that the file is bad, so a written copy
        // is tried.
        if (err == EPERM || err == EXDEV || err == ENOTSUP || err == EMLINK) {
            if (write_copy(file, aside, err)) {
                (void)sync_dir(file.parent_path());
                return aside;
            }
            // write_copy opens with O_EXCL and can find the name taken too; the next number is
            // tried then.
            if (err == EEXIST) continue;
        }
        problem = reason(err);
        return std::nullopt;
    }
    problem = reason(EEXIST);
    return std::nullopt;
}

std::optional<fs::path> move_aside(const fs::path& file, std::string& problem) {
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = aside_name(file, n);
        struct stat st {};
        // rename() would replace an existing file without a word, so a free name is sought first.
        // lstat also counts a dangling symbolic link as taken.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        // Only ENOENT proves the name free. Whichever of the two calls failed, its errno is the
        // one reported.
        if (errno != ENOENT || ::rename(file.c_str(), aside.c_str()) != 0) {
            problem = reason(errno);
            return std::nullopt;
        }
        (void)sync_dir(file.parent_path());
        return aside;
    }
    problem = reason(EEXIST);
    return std::nullopt;
}

void remove_stale_temporaries(const fs::path& file) {
    // Matches the names replace() makes, such as prefs.json.tmp-a1B2c3. Another process's
    // temporary still being written matches as well, which is why the lock must be held.
    const std::string prefix = file.filename().string() + ".tmp";
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    // Cleaning is best effort: an error ends the walk and is not reported.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code kind_ec;
        if (it->is_directory(kind_ec)) continue;
        ::unlink(it->path().c_str());
    }
}

Lock::Lock(const fs::path& file) {
    const std::string name = file.string() + ".lock";
    m_fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    // m_state keeps its default, Unavailable, on this and the next early return.
    if (m_fd < 0) return;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    using namespace std::chrono;
    // flock has no time limit of its own, so it is tried without blocking every 2 ms for about 5
    // seconds. The steady clock is not moved by changes to the system time.
    const auto give_up = steady_clock::now() + seconds(5);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_state = State::Held;
            return;
        }
        const int err = errno;
        if (err == EINTR) continue;
        // EWOULDBLOCK means another holder and is worth waiting for; other errors mean locking
        // does not work here and end the wait at once.
        if (err != EWOULDBLOCK || steady_clock::now() >= give_up) {
            m_state = err == EWOULDBLOCK ? State::Busy : State::Unavailable;
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        std::this_thread::sleep_for(milliseconds(2));
    }
}

// The lock file itself stays: were it deleted, one process could hold the deleted file while
// another locks a new one of the same name.
Lock::~Lock() {
    // Closing the file releases the lock.
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace crumb::store_file
