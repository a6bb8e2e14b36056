/*
 * Opens a file for writing below a chosen folder. open first puts the name through refusal, then
 * walks its parts one folder at a time, each opened relative to the descriptor of the one before,
 * and opens the file from the last. where only builds text for messages and checks nothing.
 */
#include "engine/output/output_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace crumb {

namespace {

// Empty parts and "." are dropped, so "a//./b" gives a and b.
std::vector<std::string> parts_of(std::string_view name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        std::string part(name.substr(start, end - start));
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

std::string reason(int err) {
    return std::generic_category().message(err);
}

}  // namespace

std::optional<std::string> OutputFolder::refusal(std::string_view name) {
    if (name.empty()) return "no file name";
    if (name.front() == '/') return "an absolute path";
    const std::vector<std::string> parts = parts_of(name);
    // Only a whole part equal to ".." is refused: "a..b" passes, while "a/../b" does not, although
    // it would stay inside.
    for (const std::string& part : parts)
        if (part == "..") return "a path out of the folder (\"..\")";
    if (parts.empty() || name.back() == '/') return "a folder, not a file name";
    return std::nullopt;
}

std::string OutputFolder::where(std::string_view name) const {
    return (m_dir.empty() ? std::filesystem::path(name) : m_dir / name).string();
}

// On success the caller owns the descriptor and must close it.
int OutputFolder::open(std::string_view name, std::string& problem) const {
    if (auto refused = refusal(name)) {
        problem = *refused + "; files go below the output folder (--shots DIR)";
        return -1;
    }
    const char* top = m_dir.empty() ? "." : m_dir.c_str();
    int dir = ::open(top, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 && errno == ENOENT) {
        // The folder the run named is made, as output folders are.
        std::error_code ec;
        std::filesystem::create_directories(m_dir, ec);
        // ec is not looked at: if the folder could not be made, this second open fails and
        // supplies the reason.
        dir = ::open(top, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (dir < 0) {
        problem = "the output folder " + (m_dir.empty() ? std::string(".") : m_dir.string()) +
                  ": " + reason(errno);
        return -1;
    }
    const std::vector<std::string> parts = parts_of(name);
    // Stops before the last part: for "a/b/c.png", a and b are made or entered and c.png is left
    // for the final open.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (::mkdirat(dir, parts[i].c_str(), 0755) != 0 && errno != EEXIST) {
            problem = "making " + parts[i] + ": " + reason(errno);
            ::close(dir);
            return -1;
        }
        // O_NOFOLLOW: a link in the folder could lead anywhere.
        const int next =
            ::openat(dir, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            struct stat st {};
            // Kept now, because fstatat may overwrite errno.
            const int err = errno;
            const bool link = ::fstatat(dir, parts[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                              S_ISLNK(st.st_mode);
            problem = parts[i] + ": " + (link ? "a symbolic link" : reason(err));
            ::close(dir);
            return -1;
        }
        ::close(dir);
        dir = next;
    }
    const std::string& file = parts.back();
    struct stat st {};
    if (::fstatat(dir, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
        problem = S_ISLNK(st.st_mode) ? "a symbolic link" : "not a regular file";
        ::close(dir);
        return -1;
    }
    // O_NONBLOCK keeps this from waiting for a reader if the name has become a FIFO since the
    // check above.
    const int fd =
        ::openat(dir, file.c_str(),
                 O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    const int err = errno;
    ::close(dir);
    if (fd < 0) problem = err == ELOOP ? "a symbolic link" : reason(err);
    return fd;
}

}  // namespace crumb
