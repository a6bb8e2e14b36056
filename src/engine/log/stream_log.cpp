/*
 * Turns each log message or enabled trace into one time-stamped line. write and trace both end in
 * emit, which sends the line to the stream or, while holding, to a buffer that flush empties;
 * write passes every level, whereas trace first asks whether its category is on.
 */
#include "engine/log/stream_log.hpp"

#include <array>
#include <cstdio>

#include "engine/log/log_text.hpp"

namespace crumb {

namespace {
// Any longer line is cut; no message of the game comes near it.
constexpr std::size_t kMaxLineBytes = 2000;

constexpr std::array<std::string_view, 10> kCategories = {
    "scene", "sound", "particle", "tween", "anim", "url", "ads", "mash", "hint", "tap"};
}  // namespace

bool StreamLog::known_category(std::string_view c) {
    for (auto k : kCategories)
        if (k == c) return true;
    return c == "all";
}

// Adds to the categories already on and removes none. Items are neither trimmed nor checked
// against the known names, and empty ones are skipped: "sound,,tap" adds sound and tap.
void StreamLog::enable_traces(std::string_view list) {
    while (!list.empty()) {
        auto comma = list.find(',');
        auto item = list.substr(0, comma);
        if (item == "all") {
            for (auto k : kCategories) m_traces.emplace(k);
        } else if (!item.empty()) {
            m_traces.emplace(item);
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

bool StreamLog::tracing(std::string_view category) const {
    return m_traces.contains(category);
}

void StreamLog::write(LogLevel level, std::string_view text) {
    switch (level) {
        case LogLevel::Info:
            emit("info", text);
            break;
        case LogLevel::Warning:
            emit("warning", text);
            break;
        case LogLevel::Error:
            emit("error", text);
            break;
    }
}

void StreamLog::trace(std::string_view category, std::string_view text) {
    if (tracing(category)) emit(category, text);
}

void StreamLog::emit(std::string_view kind, std::string_view text) {
    char stamp[32];
    // Without a clock, lines are stamped 0.000.
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", m_clock ? m_clock() : 0.0);
    std::string line = stamp;
    // One event, one line: whatever a name holds, it cannot start a line of its own
    // or send escape codes to the terminal.
    line.append(kind).append(": ").append(printable(text, kMaxLineBytes));
    if (m_hold) {
        m_held.append(line).append("\n");
    } else {
        m_out << line << '\n';
    }
    // The listener gets the line at once, without its newline, even while the stream's copy is
    // held.
    if (m_listener) m_listener(line);
}

void StreamLog::flush() {
    if (!m_held.empty()) {
        m_out << m_held;
        m_held.clear();
    }
    m_out.flush();
}

}  // namespace crumb
