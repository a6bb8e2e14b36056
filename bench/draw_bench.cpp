/*
 * Plays the game to a chosen scene and, on each frame spent there, times our renderer against a
 * bare replay of the same draw commands. A hook on the runner does the measuring: our drawing
 * fills a command list, the replay draws from that list, and both costs go into one set of
 * samples. Medians and ratios of those samples are printed once the session has finished. The
 * replay depends on the list, so our renderer has to draw first at least once.
 */
#include "draw_bench.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/desktop/desktop_window.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario_file.hpp"
#include "app/session/game_session.hpp"
#include "backend/sdl/draw_list.hpp"
#include "backend/sdl/sdl_backend.hpp"

namespace crumb::bench {

namespace {

struct Cost {
    double wall_ms = 0;
    double cpu_ms = 0;  // the whole process: driver threads count
};

// The value counts from the clock's own origin, so only the difference of two readings of the same
// clock means anything. 2 s and 500,000,000 ns read as 2500.
double now_ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Waits until the renderer has really drawn everything asked of it: a batching or
// threaded driver would otherwise only have queued the work.
void finish(SDL_Renderer* r) {
    // The flush hands SDL's batch to the driver. Reading a pixel back then makes the caller wait,
    // since its colour is known only when the drawing before it is done; the value itself is
    // thrown away.
    SDL_RenderFlush(r);
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// The finish belongs inside the timed stretch, or queued work would be charged to whatever is
// measured next. The CPU figure can exceed the wall figure when several threads work at once.
template <typename F>
Cost measure(SDL_Renderer* r, F&& draw) {
    const double wall = now_ms(CLOCK_MONOTONIC), cpu = now_ms(CLOCK_PROCESS_CPUTIME_ID);
    draw();
    finish(r);
    return {now_ms(CLOCK_MONOTONIC) - wall, now_ms(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

// Sorts its own copy, so the samples keep their frame order. An even count averages the middle
// two: 1, 2, 4, 10 gives 3. No samples give 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// A zero divisor gives 0, so an empty group prints a number and not inf or nan.
double ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

// The vectors get one entry per measured frame, except the last four, where a frame goes either to
// the masked pair or to the unmasked pair. The three counts keep the largest value seen in one
// frame.
struct Samples {
    std::vector<double> ours_wall, ours_cpu, plain_wall, plain_cpu;
    std::vector<double> prepare, world, masks, canvases;
    std::size_t commands = 0, textures = 0, mask_commands = 0;
    // The frames that drew through masks, apart: the colouring and cutting scenes' cost.
    std::vector<double> masked_ours, masked_plain, unmasked_ours, unmasked_plain;
};

}  // namespace

// Returns 2 when the scenario cannot be read, 1 when the backend cannot be made or the scene never
// came up, and otherwise the status of the session or the runner.
int run_draw_bench(const DrawBenchConfig& config) {
    Options options;
    options.headless = !config.window;
    options.render = true;
    options.width = config.width;
    options.height = config.height;
    options.fps = 60;
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                        ("crumb-bench-" + std::to_string(getpid()) + ".json");
    options.prefs = prefs.string();

    std::string script = config.script;
    // A script named by the caller wins, even with idle set. Idle only stops the search for the
    // scene's own scenario.
    if (script.empty() && !config.idle) {
        const auto own =
            std::filesystem::path(CRUMB_DEFAULT_CONTENT) / "scenarios" / (config.scene + ".txt");
        if (std::filesystem::exists(own)) script = own.string();
    }
    std::vector<ScenarioStep> steps;
    if (!script.empty() && !read_scenario(script, steps)) return 2;
    // A script has to play its way to the measured scene from the start of the game; without one
    // the measured scene is opened at once.
    options.scene = script.empty() ? config.scene : "MainScene11";

    sdl::SdlBackendConfig backend_config = desktop_config(options, !config.window);
    backend_config.vsync = false;  // measure the drawing, not the wait for the display
    backend_config.sound = false;
    std::unique_ptr<sdl::SdlBackend> backend;
    try {
        backend = std::make_unique<sdl::SdlBackend>(backend_config);
    } catch (const std::runtime_error& e) {
        std::cerr << "crumb-bench: " << e.what() << "\n";
        return 1;
    }
    int status = 0;
    Samples s;
    {
        // The session lives in this inner block, so it is gone before the backend it refers to.
        GameSession session(options, *backend);
        if (session.status() != 0) return session.status();
        if (!session.open_first_scene()) return session.status();
        World& world = session.world();
        SDL_Renderer* r = backend->renderer();
        sdl::SceneRenderer& ours = backend->scene_renderer();
        const int w = static_cast<int>(backend->screen_size().x);
        const int h = static_cast<int>(backend->screen_size().y);
        // 10 seconds at 60 frames a second make 600 frames; a very short time still measures one.
        const long wanted = std::max(1L, std::lround(config.seconds * options.fps));
        long frames = 0;
        sdl::DrawList list;

        // The recorder is attached for this one draw only, so the list holds exactly one frame and
        // the extra draw for the screenshot leaves it alone.
        auto draw_ours = [&] {
            ours.record_into(&list);
            Cost c = measure(r, [&] { ours.draw(world, w, h); });
            ours.record_into(nullptr);
            return c;
        };
        auto draw_plain = [&] { return measure(r, [&] { sdl::replay_plain(r, list); }); };

        HeadlessRunner runner(world, options.fps);
        runner.set_frame_hook([&] {
            // Frames of other scenes pass unmeasured, which lets a script travel through them
            // first.
            if (world.scene_name() != config.scene) return true;
            SDL_SetRenderTarget(r, nullptr);
            // Take turns at going first, so neither always finds the caches warm; going
            // first, the replay draws the previous frame's list (its pictures are still
            // held: the cache keeps what was used in the last frames).
            Cost mine, plain;
            // The first measured frame has no list to replay, so ours goes first there whatever
            // the turn.
            if (frames % 2 == 0 || list.commands().empty()) {
                mine = draw_ours();
                plain = draw_plain();
            } else {
                plain = draw_plain();
                mine = draw_ours();
            }
            const sdl::DrawPhases& ph = ours.last_phases();
            s.ours_wall.push_back(mine.wall_ms);
            s.ours_cpu.push_back(mine.cpu_ms);
            s.plain_wall.push_back(plain.wall_ms);
            s.plain_cpu.push_back(plain.cpu_ms);
            s.prepare.push_back(ph.prepare);
            s.world.push_back(ph.world);
            s.masks.push_back(ph.masks);
            s.canvases.push_back(ph.canvases);
            // Whichever side went first, ours has drawn by now, so the list and the phases both
            // describe the current frame.
            s.commands = std::max(s.commands, list.commands().size());
            s.textures = std::max(s.textures, list.textures());
            std::size_t masks = 0;
            for (const auto& c : list.commands()) masks += c.is_mask;
            s.mask_commands = std::max(s.mask_commands, masks);
            if (masks > 0) {
                s.masked_ours.push_back(mine.wall_ms);
                s.masked_plain.push_back(plain.wall_ms);
            } else {
                s.unmasked_ours.push_back(mine.wall_ms);
                s.unmasked_plain.push_back(plain.wall_ms);
            }
            ++frames;
            // Draws ours again because the target holds whichever side went last, and saves it
            // before the replay paints over it. A shot named a.png gets a-plain.png beside it. If
            // the scene ends before the wanted count, no picture is written.
            if (frames == wanted && !config.shot.empty()) {
                ours.draw(world, w, h);
                backend->save_png(config.shot);
                sdl::replay_plain(r, list);
                backend->save_png(
                    std::filesystem::path(config.shot).replace_extension("").string() +
                    "-plain.png");
            }
            SDL_RenderPresent(r);
            return true;
        });
        // Done when enough frames are measured, or when the scene is left for the next.
        runner.set_stop_when(
            [&] { return frames >= wanted || (frames > 0 && world.scene_name() != config.scene); });
        runner.set_report_loops(false);
        status = steps.empty() ? 0 : runner.run(steps, script);
        // The script may end while the scene is still open. With 480 of 600 frames measured, this
        // runs on for 120 / 60 + 1 = 3 seconds; the extra second is slack, and the stop condition
        // ends the count.
        if (status == 0 && frames < wanted && world.scene_name() == config.scene)
            status = runner.run_seconds(static_cast<double>(wanted - frames) / options.fps + 1);
        session.finish();
        // Without a measured frame every figure below would be a meaningless 0, so this counts as
        // a failure even when the script itself passed.
        if (frames == 0) {
            std::cerr << "crumb-bench: the scene " << config.scene << " never opened\n";
            std::filesystem::remove(prefs);
            return 1;
        }
        const sdl::SpriteCache& cache = ours.sprites();
        // The ratios divide one median by the other; they are not medians of the per-frame ratios.
        // Means are printed as well because a few slow frames move them and hardly touch the
        // medians.
        std::printf(
            "draw scene=%s frames=%ld renderer=%s size=%dx%d commands=%zu textures=%zu masks=%zu "
            "ours_ms=%.3f plain_ms=%.3f ratio=%.2f ours_cpu_ms=%.3f plain_cpu_ms=%.3f "
            "cpu_ratio=%.2f ours_mean_ms=%.3f plain_mean_ms=%.3f\n",
            config.scene.c_str(), frames, backend->renderer_name().c_str(), w, h, s.commands,
            s.textures, s.mask_commands, median(s.ours_wall), median(s.plain_wall),
            ratio(median(s.ours_wall), median(s.plain_wall)), median(s.ours_cpu),
            median(s.plain_cpu), ratio(median(s.ours_cpu), median(s.plain_cpu)), mean(s.ours_wall),
            mean(s.plain_wall));
        std::printf(
            "phases (median ms) prepare=%.3f world=%.3f masks=%.3f canvases=%.3f; rasters "
            "made=%lu in %.1f ms, held=%zu (%.1f MB); masks drawn %lu times, runs composed %lu "
            "times, at most %zu scratch pictures\n",
            median(s.prepare), median(s.world), median(s.masks), median(s.canvases),
            cache.rasterised(), cache.rasterise_ms(), cache.rasters(),
            static_cast<double>(cache.bytes()) / 1048576.0, ours.masks().rebuilds(),
            ours.masks().composed(), ours.masks().most_scratch_pictures());
        if (!s.masked_ours.empty())
            std::printf(
                "masked frames=%zu ours_ms=%.3f plain_ms=%.3f ratio=%.2f; the others=%zu "
                "ours_ms=%.3f plain_ms=%.3f ratio=%.2f\n",
                s.masked_ours.size(), median(s.masked_ours), median(s.masked_plain),
                ratio(median(s.masked_ours), median(s.masked_plain)), s.unmasked_ours.size(),
                median(s.unmasked_ours), median(s.unmasked_plain),
                ratio(median(s.unmasked_ours), median(s.unmasked_plain)));
    }
    std::filesystem::remove(prefs);
    return status == 0 ? 0 : status;
}

}  // namespace crumb::bench
