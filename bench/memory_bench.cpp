/*
 * Measures how much more memory the game takes than a plain SDL window holding about as many
 * picture bytes. The game is played from a scenario in this process, with some of its frames
 * drawn, while the largest picture load and the highest memory use are noted. The program then
 * starts itself again as the bare window, passes it those picture figures and reads its peak back
 * through a pipe. The two halves therefore share a command line and an output format, and have to
 * change together.
 */
#include "memory_bench.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/desktop/desktop_stats.hpp"
#include "app/desktop/desktop_window.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario_file.hpp"
#include "app/session/game_session.hpp"
#include "backend/sdl/sdl_backend.hpp"

namespace crumb::bench {

namespace {
// Swallows the game's log lines.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Both processes open their window at this size, so the window's own buffers weigh alike on both
// sides of the subtraction.
constexpr int kWidth = 1200, kHeight = 800;
}  // namespace

// `every` is a divisor and must not be 0; `self` is the path by which this program can be started
// again. Returns 2 for an unreadable scenario, 1 when the backend or the bare window fails, else
// the status of the play.
int run_memory_bench(const std::string& script, int every, const char* self) {
    std::vector<ScenarioStep> steps;
    if (!read_scenario(script, steps)) return 2;
    Options options;
    options.width = kWidth;
    options.height = kHeight;
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                        ("crumb-bench-mem-" + std::to_string(getpid()) + ".json");
    options.prefs = prefs.string();

    sdl::SdlBackendConfig config = desktop_config(options, false);
    config.vsync = false;
    std::unique_ptr<sdl::SdlBackend> backend;
    try {
        backend = std::make_unique<sdl::SdlBackend>(config);
    } catch (const std::runtime_error& e) {
        std::cerr << "crumb-bench: " << e.what() << "\n";
        return 1;
    }
    long frames = 0, drawn = 0, most_textures = 0, most_bytes = 0;
    double peak = 0, scene_peak = 0;
    int status = 0;
    NullBuffer null;
    // Only std::cout is diverted. The progress lines below use stderr and still show.
    std::streambuf* terminal = std::cout.rdbuf(&null);
    {
        GameSession session(options, *backend);
        status = session.status();
        if (status == 0 && !session.open_first_scene()) status = session.status();
        if (status == 0) backend->show_ads(&session.ads());
        World& world = session.world();
        sdl::SceneRenderer& renderer = backend->scene_renderer();
        HeadlessRunner runner(world, options.fps);
        std::string scene;
        runner.set_frame_hook([&] {
            // With `every` at 3, frames 0, 3 and 6 are drawn. The increment comes first in effect,
            // so skipped frames are counted too.
            if (frames++ % every != 0) return true;
            backend->draw_frame(world);
            backend->present();
            ++drawn;
            // The bare window copies the moment the game held the most picture bytes.
            const long bytes = static_cast<long>(renderer.sprites().bytes());
            // The texture count is taken together with the byte record and is not a maximum of its
            // own, so both describe the same moment. Labels add to the count but not to the bytes.
            if (bytes > most_bytes) {
                most_bytes = bytes;
                most_textures =
                    static_cast<long>(renderer.sprites().rasters() + renderer.text().labels());
            }
            const double now = resident_megabytes();
            // A scene's line is left open here and ended with its peak when the next scene
            // appears. The name must be replaced after that, and the scene's peak starts again
            // from the current reading.
            if (world.scene_name() != scene) {
                // Where memory stands as each scene opens, and the most it took while
                // the scene before was played: growth from scene to scene shows.
                if (!scene.empty()) std::fprintf(stderr, ", at most %.1f MB\n", scene_peak);
                scene = world.scene_name();
                scene_peak = now;
                std::fprintf(stderr, "  %-16s resident %.1f MB, pictures %zu (%.1f MB)",
                             scene.c_str(), now, renderer.sprites().rasters(),
                             static_cast<double>(renderer.sprites().bytes()) / 1048576.0);
            }
            scene_peak = std::max(scene_peak, now);
            peak = std::max(peak, now);
            return true;
        });
        runner.set_report_loops(false);
        if (status == 0) status = runner.run(steps, script);
        // No further scene change will end the last line, so it is ended here.
        if (!scene.empty()) std::fprintf(stderr, ", at most %.1f MB\n", scene_peak);
        session.finish();
    }
    std::cout.rdbuf(terminal);
    std::filesystem::remove(prefs);
    const double game_now = resident_megabytes();
    // The hook sampled only drawn frames, so the process's own peak figure is taken in as well to
    // catch a rise between them.
    peak = std::max({peak, game_now, peak_resident_megabytes()});
    if (status != 0) {
        std::cerr << "crumb-bench: the scenario " << script << " failed (status " << status
                  << ")\n";
        return status;
    }
    // Closes the game's window and renderer before the other process opens its own; the session
    // that used them is already gone.
    backend.reset();

    // The bare window is another process: this one's memory is spent.
    char command[1024];
    // The quotes keep a path with spaces in one piece for the shell. The bare window draws as many
    // frames as the game did, but at most 3,000, so a long scenario does not double the wait.
    std::snprintf(command, sizeof command, "'%s' --bare-window %ld %ld %ld %d %d", self,
                  most_textures, most_bytes, std::min(drawn, 3000L), kWidth, kHeight);
    FILE* bare = popen(command, "r");
    double bare_now = 0, bare_peak = 0;
    // The pattern has to match the line printed by run_bare_window, and both numbers must arrive.
    // A child that failed early prints nothing and ends up here.
    if (!bare ||
        std::fscanf(bare, "bare resident_mb=%lf peak_mb=%lf", &bare_now, &bare_peak) != 2) {
        std::cerr << "crumb-bench: the bare window did not report\n";
        if (bare) pclose(bare);
        return 1;
    }
    pclose(bare);
    std::printf(
        "memory script=%s frames=%ld drawn=%ld textures=%ld texture_mb=%.1f game_peak_mb=%.1f "
        "bare_peak_mb=%.1f difference_mb=%.1f\n",
        script.c_str(), frames, drawn, most_textures, static_cast<double>(most_bytes) / 1048576.0,
        peak, bare_peak, peak - bare_peak);
    return 0;
}

// Returns 1 without printing when video, window or renderer cannot be had, which the parent sees
// as a missing report.
int run_bare_window(long textures, long bytes, long frames, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) return 1;
    // At least one texture, since the next line divides by the count.
    const long n = std::max(1L, textures);
    // Gives every texture an equal square share at 4 bytes a pixel: 40,000,000 bytes over 100
    // textures are 100,000 pixels each, a side of 316.
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(bytes) / 4 / n)));
    std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side, 0x80ff8040u);
    std::vector<SDL_Texture*> all;
    for (long i = 0; i < n; ++i) {
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
        // Running out of textures is not fatal: those already made are drawn and measured.
        if (!t) break;
        SDL_UpdateTexture(t, nullptr, pixels.data(), side * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        all.push_back(t);
    }
    double peak = 0;
    for (long f = 0; f < frames; ++f) {
        SDL_RenderClear(r);
        // Drawing all of them in each frame keeps them in use. They repeat over a grid of 20
        // columns and 16 rows, 50 apart: texture 345 lands in column 5, row 17 % 16 = 1, at (250,
        // 50).
        for (std::size_t i = 0; i < all.size(); ++i) {
            SDL_FRect dst{static_cast<float>(i % 20) * 50, static_cast<float>(i / 20 % 16) * 50,
                          static_cast<float>(side) / 4, static_cast<float>(side) / 4};
            SDL_RenderCopyF(r, all[i], nullptr, &dst);
        }
        SDL_RenderPresent(r);
        if (f % 30 == 0) peak = std::max(peak, resident_megabytes());
    }
    peak = std::max(peak, peak_resident_megabytes());
    // Printed before the textures are destroyed, so the resident figure still includes them.
    std::printf("bare resident_mb=%.1f peak_mb=%.1f\n", resident_megabytes(), peak);
    for (SDL_Texture* t : all) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace crumb::bench
