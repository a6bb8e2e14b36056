#pragma once
// crumb-bench --draw: the cost of drawing a scene with our renderer against the
// same frame's pictures replayed with plain SDL2 copies on the same renderer.

#include <string>

namespace crumb::bench {

struct DrawBenchConfig {
    std::string scene;
    double seconds = 10;  // simulated seconds of the scene that are drawn and measured
    // The scenario that plays the game to the scene and through it; empty: the
    // scene's own scenario (content/scenarios/SCENE.txt) when it has one.
    std::string script;
    bool idle = false;    // open the scene directly and leave it alone
    bool window = false;  // the display's renderer (OpenGL on most machines), not offscreen
    int width = 1200, height = 800;
    std::string shot;  // PNGs of the last frame, ours and the plain replay, to compare
};

// Prints one result line and one line of where our time went; the exit status.
int run_draw_bench(const DrawBenchConfig& config);

}  // namespace crumb::bench
