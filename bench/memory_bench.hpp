#pragma once
// crumb-bench --memory: the game's resident memory in a window over a whole
// scenario, against a bare SDL2 window on the same renderer drawing as many
// textures of the same total size.

#include <string>

namespace crumb::bench {

// Plays `script` in a window, drawing every `every`-th frame; then measures the bare
// window in a process of its own (this program with --bare-window). One line.
int run_memory_bench(const std::string& script, int every, const char* self);

// The bare window: `textures` textures of `bytes` in all, each drawn every frame
// for `frames` frames. Prints one line with its memory.
int run_bare_window(long textures, long bytes, long frames, int width, int height);

}  // namespace crumb::bench
