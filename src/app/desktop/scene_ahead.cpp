#include "app/desktop/scene_ahead.hpp"

#include <sstream>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/sdl/sdl_backend.hpp"
#include "engine/content/content_error.hpp"
#include "engine/content/scene_source.hpp"
#include "engine/null_backend.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/file_store.hpp"

namespace crumb {

namespace {
// Screens and canvases laid out at the window's size, as the scene will be.
class WindowSized : public NullBackend {
public:
    explicit WindowSized(Vec2 size) : m_size(size) {}
    Vec2 screen_size() const override { return m_size; }

private:
    Vec2 m_size;
};
}  // namespace

void prepare_scene_ahead(World& world, sdl::SdlBackend& backend, const std::string& name) {
    SceneSource* scenes = world.scene_source();
    if (!scenes) return;
    std::ostringstream unheard_log;
    StreamLog log(unheard_log);
    MemoryStore store;
    WindowSized screen(backend.screen_size());
    SimulatedAdNetworks ads;
    WorldConfig config;
    config.language = world.language();
    World next(log, store, screen, world.scripts(), scenes, ads, config);
    // The build is never closed, so no script of the scratch world wakes up.
    next.begin_build();
    try {
        scenes->build_scene(next, name);
    } catch (const ContentError&) {
        return;  // the scene's own opening reports it
    }
    backend.prepare_ahead(next, name);
}

}  // namespace crumb
