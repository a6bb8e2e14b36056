/*
 * Keeps the tally behind a mash's summary by reading log lines as text. Each line given to hear
 * passes the error count, then the doubled-line check, then the scene check, which moves the start
 * of the quiet first second. Errors count even when not mashing; the scene list and the doubled
 * lines need the mashing flag.
 */
#include "app/mash_ledger.hpp"

#include <cstdio>
#include <cstdlib>

namespace crumb {

namespace {

// Skips the opening bracket and lets atof stop at the closing one: "[12.350] info: x" gives 12.35.
double time_of(const std::string& line) {
    return line.size() > 1 ? std::atof(line.c_str() + 1) : 0;
}

std::string seconds_text(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

}  // namespace

bool MashLedger::hear(const std::string& line, Log& log) {
    if (line.find("] error: ") != std::string::npos) ++m_errors;
    note_double(line, log);
    const std::string scene = "] scene: ";
    const auto at = line.find(scene);
    if (at == std::string::npos) return false;
    m_scene_opened_at = time_of(line);
    if (m_mashing) m_scenes.push_back(line.substr(at + scene.size()));
    return true;
}

void MashLedger::note_double(const std::string& line, Log& log) {
    const auto end = line.find("] ");
    if (!m_mashing || end == std::string::npos) return;
    const std::string at = line.substr(0, end), text = line.substr(end + 2);
    // A scene's start-up steps run once for each copy of its script, so its first
    // second may say the same thing several times.
    if (!text.starts_with("info: ") || time_of(line) < m_scene_opened_at + 1) return;
    // Equal stamps mean the same frame, so a new stamp empties the set before the text is looked
    // up.
    if (at != m_stamp) {
        m_stamp = at;
        m_this_frame.clear();
    }
    // The second insert succeeds once per text, so a third copy, or a repeat in a later frame,
    // adds no further warning.
    if (!m_this_frame.insert(text).second && m_doubled.insert(text).second)
        log.warning("mash: \"" + text.substr(6) + "\" twice in one frame");
}

std::string MashLedger::summary(double seconds, long events) const {
    std::string visited;
    for (const std::string& s : m_scenes) visited += (visited.empty() ? "" : " > ") + s;
    if (visited.empty()) visited = "none";
    return "mash: " + seconds_text(seconds) + " s, " + std::to_string(events) +
           " events, scenes visited " + visited + ", " + std::to_string(m_errors) + " errors";
}

}  // namespace crumb
