#pragma once
// Log lines stamped with the simulated time: "[12.350] info: selected3". Engine
// events ("sound", "particle", "tween", "anim", "scene", "url", "ads") are traces,
// printed only for the categories switched on.

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/log.hpp"

namespace crumb {

class StreamLog : public Log {
public:
    explicit StreamLog(std::ostream& out) : m_out(out) {}
    ~StreamLog() override { flush(); }
    StreamLog(const StreamLog&) = delete;
    StreamLog& operator=(const StreamLog&) = delete;

    // Holds the lines until flush(), which the world calls at the end of each frame.
    // Lines are then never seen before the saves of their frame are on disk: a run
    // killed after "video finished" was printed has its unlock stored.
    void hold_lines_until_flush(bool on) { m_hold = on; }
    void flush();

    void set_clock(std::function<double()> clock) { m_clock = std::move(clock); }
    // "all" or a comma list of categories; "scene" is always printed.
    void enable_traces(std::string_view list);
    bool tracing(std::string_view category) const;
    static bool known_category(std::string_view category);

    void write(LogLevel level, std::string_view text) override;
    void trace(std::string_view category, std::string_view text);
    // Also receives every line (tests and tools read the log this way).
    void set_listener(std::function<void(const std::string&)> f) { m_listener = std::move(f); }

private:
    void emit(std::string_view kind, std::string_view text);
    std::ostream& m_out;
    bool m_hold = false;
    std::string m_held;
    std::function<double()> m_clock;
    std::function<void(const std::string&)> m_listener;
    std::set<std::string, std::less<>> m_traces{"scene", "print", "playing"};
};

}  // namespace crumb
