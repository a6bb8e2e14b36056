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

}  // namespace crumb
