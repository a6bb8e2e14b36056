#pragma once
// The probe on a file descriptor (--probe FD): queries are read without waiting,
// between frames, and each is answered on the same descriptor. A driver passes a
// socket (node's child-process pipes are sockets) or a pair of FIFOs opened
// read-write.

#include <functional>
#include <string>
#include <string_view>

namespace crumb {

class ProbeChannel {
public:
    explicit ProbeChannel(int fd);
    // Answers every whole line that has arrived; returns at once when none has.
    // Once the other end has gone, does nothing.
    void serve(const std::function<std::string(std::string_view)>& answer);
    bool open() const { return m_fd >= 0; }

private:
    int m_fd;
    std::string m_pending;  // the start of a line not yet ended
};

}  // namespace crumb
