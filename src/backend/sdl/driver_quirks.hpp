#pragma once
// What a particular graphics driver needs done differently.
//
// Mesa's llvmpipe (OpenGL drawn by the CPU, what a machine without a GPU or
// with a broken GPU driver gets) keeps every batch of drawing it has finished,
// with a reference to each picture the batch read, until it needs that batch
// again; it takes the lowest finished one first. A frame that switches render
// targets while earlier targets are still being drawn makes it start more
// batches; afterwards the higher ones are seldom needed again, so the pictures
// they read stay in memory after the game has destroyed them: about 25 MB after
// the pen scene's masks, and more with every masked scene. Waiting for the
// drawing to finish before each switch keeps it to one batch at a time. On a
// real GPU that wait would only stall the pipeline, so it is done for llvmpipe
// alone.

#include <SDL.h>

#include <string>

namespace crumb::sdl {

struct DriverQuirks {
    std::string gl_renderer;  // the GL driver's own name; empty without OpenGL
    // Finish all drawing before the render target changes.
    bool finish_before_target_switch = false;
    // Large blocks go back to the system as soon as they are freed (glibc: a fixed
    // mmap threshold). Pictures and the driver's copies of them are blocks of
    // hundreds of kilobytes made and freed scene by scene; with glibc's moving
    // threshold they soon come from the heap and stay with the process. Not for
    // SDL's software renderer: it makes and frees frame-sized scratch blocks every
    // frame, and a fresh mapping for each made its frames half as slow again.
    bool large_blocks_to_system = false;
    // SDL's OpenGL renderers keep a framebuffer for each size of render target,
    // which holds on to the last picture drawn into it after the game destroys it.
    // Render targets of many sizes would each leave one behind, so they all take
    // the screen's size.
    bool one_size_for_render_targets = false;
};

// Asks the renderer's driver. CRUMB_FINISH_BEFORE_TARGET_SWITCH=0 or 1 overrides
// the choice (to measure it, or for another driver that needs it).
DriverQuirks detect_driver_quirks(SDL_Renderer* renderer);

// Sends everything queued to the driver and waits until it is drawn. Only on an
// OpenGL renderer; elsewhere it does nothing.
void finish_drawing(SDL_Renderer* renderer);

}  // namespace crumb::sdl
