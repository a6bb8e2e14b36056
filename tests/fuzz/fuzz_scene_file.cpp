// libFuzzer target: the scene-file loader, with the game's script classes and the
// shipped pictures and sounds. Any text is either built into a world or refused
// with a content error; the world it was built into is then torn down.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/content/content_error.hpp"
#include "engine/content/content_store.hpp"
#include "engine/content/json_reader.hpp"
#include "engine/content/scene_loader.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/file_store.hpp"
#include "game/register_scripts.hpp"

namespace {

struct Rig {
    Rig() : content(CRUMB_DEFAULT_CONTENT) { register_game_scripts(scripts); }
    crumb::ScriptRegistry scripts;
    crumb::ContentStore content;
    std::ostringstream sink;
    crumb::StreamLog log{sink};
    crumb::MemoryStore store;
    crumb::HeadlessBackend backend;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig rig;
    rig.sink.str({});
    crumb::SimulatedAdNetworks ads;
    crumb::World world(rig.log, rig.store, rig.backend, rig.scripts, &rig.content, ads);
    try {
        crumb::content::Document doc(std::string(reinterpret_cast<const char*>(data), size),
                                     "content/scenes/Fuzz.json");
        crumb::SceneLoader(rig.content, world, doc).build_scene();
    } catch (const crumb::ContentError&) {
    }
    return 0;
}
