#pragma once
// Everything one run of the game needs, built from the options: the log, the
// content, the saves, the simulated ad networks, the world on a backend. The
// headless runner and the desktop loop both drive a session.

#include <memory>
#include <string>
#include <string_view>

#include "app/session/options.hpp"
#include "backend/ads_sim/simulated_ads.hpp"
#include "engine/backend.hpp"
#include "engine/content/content_store.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/file_store.hpp"
#include "platform/script.hpp"

namespace crumb {

// The content template of the parental gate (content/templates/ParentalGate.json).
constexpr const char* kParentalGateTemplate = "ParentalGate";

// Whether outbound addresses wait behind the parental gate: when the run asks for
// it, unless the settings file's "parental_gate" is "false".
bool parental_gate_wanted(bool asked, std::string_view setting, Log& log);

class GameSession {
public:
    // Builds the session; on failure `status()` is non-zero (2) with the reason
    // already printed.
    GameSession(const Options& options, Backend& backend);
    ~GameSession();

    int status() const { return m_status; }
    World& world() { return *m_world; }
    StreamLog& log() { return m_log; }
    ContentStore& content() { return *m_content; }
    KeyValueStore& store() { return *m_store; }
    // The networks the world was given; a window draws their ads.
    SimulatedAdNetworks& ads() { return *m_ads; }
    // Opens the first scene; false (status 2) when it cannot be opened.
    bool open_first_scene();
    // Saves are flushed; call once when the run ends.
    void finish();

private:
    const Options& m_options;
    StreamLog m_log;
    ScriptRegistry m_registry;
    std::unique_ptr<ContentStore> m_content;
    std::unique_ptr<FileStore> m_store;
    std::unique_ptr<SimulatedAdNetworks> m_ads;  // outlives the world it is lent to
    std::unique_ptr<World> m_world;
    int m_status = 0;
};

}  // namespace crumb
