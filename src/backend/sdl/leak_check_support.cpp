/*
 * Under AddressSanitizer, walks the loaded objects and reopens each named one with flags that pin
 * it; in other builds the function is empty.
 */
#include "backend/sdl/leak_check_support.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define CRUMB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRUMB_LEAK_CHECKED 1
#endif
#endif

#ifdef CRUMB_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace crumb::sdl {

void keep_loaded_libraries_for_leak_check() {
#ifdef CRUMB_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // RTLD_NOLOAD: only marks what is loaded; RTLD_NODELETE: never unloaded.
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk; any other value would stop dl_iterate_phdr early.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace crumb::sdl
