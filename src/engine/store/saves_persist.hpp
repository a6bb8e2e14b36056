#pragma once
// In the browser the save file lives in memory until it is copied to the
// browser's own storage (IndexedDB): each save is copied there as soon as it is
// written, so an unlock earned a moment before the tab closes is there when the
// page comes back. On the desktop the write itself is durable and this does nothing.

#include <string_view>

#include "platform/log.hpp"

namespace crumb {

void persist_saves(Log& log);

// One warning line the first time the browser's storage refuses the saves (full,
// private mode, damaged); the game plays on with its changes in memory.
void saves_not_kept(std::string_view why);

// One warning line for records in the browser's storage that were not as it writes
// them and were mended or left out as the saves were read; later saves replace them.
void saves_damaged(std::string_view records);

// Asks the browser to keep its storage even when the device runs short of space, so
// a child's unlocks are not cleared with the cache; the page asks once per install.
void ask_to_keep_saves();

// The browser's answer to the page's request to keep its storage when the device runs
// short of space: one info line either way.
void saves_persistence_answered(bool granted);

}  // namespace crumb
