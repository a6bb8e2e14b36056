#pragma once
// What a mash's summary counts, heard from the log's lines as they are written:
// the error lines, the scenes opened while mashing, and the same diagnostic line
// twice in one frame (the sign of a trigger that fired twice for two colliders
// entering together).

#include <set>
#include <string>
#include <vector>

#include "platform/log.hpp"

namespace crumb {

class MashLedger {
public:
    // Scenes are listed, and doubled lines looked for, only while mashing.
    void set_mashing(bool on) { m_mashing = on; }
    void add_scene(const std::string& name) { m_scenes.push_back(name); }
    // One line of the log ("[12.350] info: ..."); a doubled line is said on `log`.
    // True for a line that says a scene opened.
    bool hear(const std::string& line, Log& log);
    int errors() const { return m_errors; }
    // "mash: SECONDS s, N events, scenes visited A > B > ..., E errors"
    std::string summary(double seconds, long events) const;

private:
    void note_double(const std::string& line, Log& log);

    int m_errors = 0;
    bool m_mashing = false;
    std::vector<std::string> m_scenes;
    double m_scene_opened_at = -1;
    std::string m_stamp;                 // of the lines in m_this_frame
    std::set<std::string> m_this_frame;  // the game's info lines with that stamp
    std::set<std::string> m_doubled;     // said once a run
};

}  // namespace crumb
