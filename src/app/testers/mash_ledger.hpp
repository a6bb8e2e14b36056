#pragma once
// What a mash's summary counts, heard from the log's lines as they are written:
// the error lines and the scenes opened while mashing.

#include <string>
#include <vector>

namespace crumb {

class MashLedger {
public:
    // Scenes are listed only while mashing.
    void set_mashing(bool on) { m_mashing = on; }
    void add_scene(const std::string& name) { m_scenes.push_back(name); }
    // One line of the log ("[12.350] info: ..."). True for a line that says a scene
    // opened.
    bool hear(const std::string& line);
    int errors() const { return m_errors; }
    // "mash: SECONDS s, N events, scenes visited A > B > ..., E errors"
    std::string summary(double seconds, long events) const;

private:
    int m_errors = 0;
    bool m_mashing = false;
    std::vector<std::string> m_scenes;
};

}  // namespace crumb
