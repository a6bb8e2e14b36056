/*
 * Steers glibc's malloc through mallopt and malloc_trim; with any other C library both functions
 * do nothing.
 */
#include "backend/sdl/memory_policy.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace crumb::sdl {

void set_memory_policy(const DriverQuirks& quirks) {
#ifdef __GLIBC__
    if (quirks.large_blocks_to_system) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#else
    (void)quirks;
#endif
}

void return_freed_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace crumb::sdl
