#pragma once
// Where the game's content is when --content is not given: beside the installed
// executable (PREFIX/share/crumb/content for PREFIX/bin/crumb, wherever PREFIX
// is, a scratch root too), else the source tree the build was made from.

#include <filesystem>

namespace crumb {

// `executable` is the running program's own path; empty: read from the system.
std::filesystem::path bundled_content(std::filesystem::path executable = {});

}  // namespace crumb
