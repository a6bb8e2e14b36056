#pragma once
#include "engine/null_backend.hpp"

namespace crumb {

// A headless run answers as the engine's null backend does: no window, no sound and
// the fixed desktop-sized screen, so that scenarios see the same layout as the window.
class HeadlessBackend final : public NullBackend {};

}  // namespace crumb
