/*
 * Carries probe queries and answers over one descriptor without making the game wait for input.
 * Each serve drains what has arrived into a buffer, answers the finished lines in order and keeps
 * the unfinished tail for the next call. A failed descriptor sets m_fd to -1, after which serve
 * returns at once.
 */
#include "app/probe/probe_channel.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace crumb {

namespace {
// A query longer than this is not a query: the line is dropped and the channel goes on.
constexpr std::size_t kMaxQueryBytes = 4096;

// A write may take only part of the text, so it loops until nothing is left.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

// Without O_NONBLOCK the read loop in serve would block once the input ran dry; if the flag can't
// be set, the channel starts closed.
ProbeChannel::ProbeChannel(int fd) : m_fd(fd) {
    const int flags = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) m_fd = -1;
}

void ProbeChannel::serve(const std::function<std::string(std::string_view)>& answer) {
    if (m_fd < 0) return;
    char buf[4096];
    while (true) {
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {  // the driver has gone
            m_fd = -1;
            return;
        }
        m_pending.append(buf, static_cast<std::size_t>(n));
    }
    std::size_t start = 0;
    for (std::size_t end; (end = m_pending.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string_view query(m_pending.data() + start, end - start);
        if (!write_all(m_fd, answer(query) + "\n")) {
            m_fd = -1;
            return;
        }
    }
    // After "scene\nti" start is 6, so "ti" stays for the next call. Erasing waits until here
    // because the queries are views into this buffer.
    m_pending.erase(0, start);
    if (m_pending.size() > kMaxQueryBytes) {
        m_pending.clear();
        if (!write_all(m_fd, "error query too long\n")) m_fd = -1;
    }
}

}  // namespace crumb
