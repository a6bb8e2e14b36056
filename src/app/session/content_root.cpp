/*
 * Looks for the content folder relative to the running binary and falls back to the path compiled
 * into the build.
 */
#include "app/session/content_root.hpp"

#include <system_error>

namespace crumb {

std::filesystem::path bundled_content(std::filesystem::path executable) {
    std::error_code error;
    if (executable.empty()) executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !executable.empty()) {
        const auto installed = executable.parent_path() / CRUMB_CONTENT_FROM_BINARY;
        // A failed lookup counts as no folder.
        if (std::filesystem::is_directory(installed / "scenes", error))
            return installed.lexically_normal();
    }
    return CRUMB_DEFAULT_CONTENT;
}

}  // namespace crumb
