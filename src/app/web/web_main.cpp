// The game on a web page. The player's game runs one frame per animation frame of
// the browser (the same frame the desktop loop runs); anything else the arguments
// ask for (a scenario, --check-content) runs to its end at once, printing as the
// desktop does.

#include <emscripten.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop/desktop_loop.hpp"
#include "app/game_app.hpp"
#include "app/probe/probe.hpp"
#include "app/probe/probe_window.hpp"
#include "app/session/options.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/saves_persist.hpp"

namespace crumb {
namespace {

Options g_options;
std::unique_ptr<PlayerGame> g_game;

// Set by the page's script when the browser refused its storage before the game began.
EM_JS(char*, crumb_storage_problem, (), {
    var p = Module.crumbStorageProblem;
    return p ? allocateUTF8(String(p)) : 0;
});

// Set by the page's script for records in the browser's storage it mended or left out.
EM_JS(char*, crumb_storage_damage, (), {
    var d = Module.crumbStorageDamage;
    return d ? allocateUTF8(String(d)) : 0;
});

// Each frame's own work in milliseconds, with the pictures it rasterised and the time
// that took, for the page's figures (scripts/bench web).
EM_JS(void, crumb_frame_done, (double work_ms, int rasters, double raster_ms), {
    var f = Module.crumbFrames || (Module.crumbFrames = []);
    if (f.length < 100000) f.push([ performance.now(), work_ms, rasters, raster_ms ]);
});

void run_frame() {
    const double started = emscripten_get_now();
    const sdl::SpriteCache& sprites = g_game->backend().scene_renderer().sprites();
    const unsigned long rasters = sprites.rasterised();
    const double raster_ms = sprites.rasterise_ms();
    const bool going = g_game->loop().frame();
    crumb_frame_done(emscripten_get_now() - started,
                     static_cast<int>(sprites.rasterised() - rasters),
                     sprites.rasterise_ms() - raster_ms);
    if (going) return;
    emscripten_cancel_main_loop();
    g_game->finish();
}

}  // namespace
}  // namespace crumb

// The browser's back button (tools/web/shell.html): the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void crumb_browser_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
}

// The probe (app/probe/probe.hpp) for a driver playing the page by real touch or
// mouse (tools/hands): one query, one answer, in the canvas's CSS pixels from its
// top left. Called from the page as Module.ccall('crumb_probe', 'string', ['string'], [q]).
extern "C" EMSCRIPTEN_KEEPALIVE const char* crumb_probe(const char* query) {
    static std::string answer;
    using namespace crumb;
    answer = g_game && g_game->status() == 0
                 ? probe_answer(g_game->world(), window_map(g_game->backend()), query)
                 : std::string("error no game running");
    return answer.c_str();
}

int main(int argc, char** argv) {
    using namespace crumb;
    if (auto status = parse_options(argc, argv, g_options)) return *status;
    const Options& o = g_options;
    if (o.headless || !o.script.empty() || o.check_content || o.mash) return run_game(o);

    g_game = std::make_unique<PlayerGame>(o);
    if (g_game->status() != 0) return g_game->status();
    persist_saves(g_game->world().log());
    ask_to_keep_saves();
    if (char* problem = crumb_storage_problem()) {
        saves_not_kept(problem);
        std::free(problem);
    }
    if (char* damage = crumb_storage_damage()) {
        saves_damaged(damage);
        std::free(damage);
    }
    emscripten_set_main_loop(run_frame, 0, false);
    return 0;
}
