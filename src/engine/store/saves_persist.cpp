#include "engine/store/saves_persist.hpp"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace crumb {

namespace {
Log* g_log = nullptr;
bool g_reported = false;
}  // namespace

void saves_not_kept(std::string_view why) {
    if (!g_log || g_reported) return;
    g_reported = true;
    g_log->warning("saves kept in memory only: the browser's storage refused them (" +
                   std::string(why) + ")");
}

#ifdef __EMSCRIPTEN__

// The page's script (tools/web/pre.js) copies the files, one copy at a time.
EM_JS(void, crumb_copy_saves_to_storage, (), {
    if (Module.crumbSyncSaves) Module.crumbSyncSaves();
});

void persist_saves(Log& log) {
    g_log = &log;
    crumb_copy_saves_to_storage();
}

extern "C" EMSCRIPTEN_KEEPALIVE void crumb_saves_not_kept(const char* why) {
    saves_not_kept(why ? why : "");
}

#else

void persist_saves(Log& log) {
    g_log = &log;
}

#endif

}  // namespace crumb
