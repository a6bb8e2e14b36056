/*
 * Reads a run's log one line at a time, counting errors from the start but keeping scene names
 * only while mashing is on, then joins both into one closing line.
 */
#include "app/testers/mash_ledger.hpp"

#include <cstdio>

namespace crumb {

namespace {

std::string seconds_text(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

}  // namespace

bool MashLedger::hear(const std::string& line) {
    // The bracket that closes the time stamp is part of the pattern, so a message that merely
    // contains "error: " is not counted.
    if (line.find("] error: ") != std::string::npos) ++m_errors;
    const std::string scene = "] scene: ";
    const auto at = line.find(scene);
    if (at == std::string::npos) return false;
    if (m_mashing) m_scenes.push_back(line.substr(at + scene.size()));
    return true;
}

std::string MashLedger::summary(double seconds, long events) const {
    std::string visited;
    for (const std::string& s : m_scenes) visited += (visited.empty() ? "" : " > ") + s;
    if (visited.empty()) visited = "none";
    return "mash: " + seconds_text(seconds) + " s, " + std::to_string(events) +
           " events, scenes visited " + visited + ", " + std::to_string(m_errors) + " errors";
}

}  // namespace crumb
