/*
 * Turns the browser's answers about keeping the saves into log lines. persist_saves records the
 * log and, in the browser, has the page's script copy the files; the page answers through the two
 * extern "C" functions, which hand over to the plain reporting functions. On the desktop only the
 * log is recorded.
 */
#include "engine/store/saves_persist.hpp"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace crumb {

namespace {
// Borrowed from the latest persist_saves call and not cleared, so that Log must outlive later
// reports. Until the first call, reports are dropped.
Log* g_log = nullptr;
bool g_reported = false;
}  // namespace

void saves_not_kept(std::string_view why) {
    if (!g_log || g_reported) return;
    // Set only once a log exists, so a refusal that comes too early does not use up the one
    // warning.
    g_reported = true;
    g_log->warning("saves kept in memory only: the browser's storage refused them (" +
                   std::string(why) + ")");
}

void saves_damaged(std::string_view records) {
    if (!g_log) return;
    g_log->warning("saves: damaged records in the browser's storage, mended or left out: " +
                   std::string(records) + "; the next save writes them anew");
}

void saves_persistence_answered(bool granted) {
    if (!g_log) return;
    g_log->info(granted ? "saves: persistent storage granted, the browser keeps them when "
                          "the device runs short of space"
                        : "saves: persistent storage not granted, the browser may clear them "
                          "when the device runs short of space");
}

#ifdef __EMSCRIPTEN__

// The page's script (tools/web/pre.js) copies the files, one copy at a time.
EM_JS(void, crumb_copy_saves_to_storage, (), {
    if (Module.crumbSyncSaves) Module.crumbSyncSaves();
});

// The page asks the browser once per install, then answers through crumb_saves_persisted.
EM_JS(void, crumb_ask_to_keep_storage, (), {
    if (Module.crumbAskToKeepStorage) Module.crumbAskToKeepStorage();
});

void persist_saves(Log& log) {
    // Set before the copy starts, so that a refusal it causes finds a log.
    g_log = &log;
    crumb_copy_saves_to_storage();
}

void ask_to_keep_saves() {
    crumb_ask_to_keep_storage();
}

extern "C" EMSCRIPTEN_KEEPALIVE void crumb_saves_persisted(int granted) {
    saves_persistence_answered(granted != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void crumb_saves_not_kept(const char* why) {
    saves_not_kept(why ? why : "");
}

#else

void persist_saves(Log& log) {
    g_log = &log;
}

void ask_to_keep_saves() {}

#endif

}  // namespace crumb
