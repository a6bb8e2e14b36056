#pragma once
// Outbound addresses live in the content's settings file (content/settings/
// settings.json), never in code; scene fields name the setting that holds one.

#include <string_view>

#include "platform/context.hpp"

namespace promo {

// Opens the address the setting holds; a missing setting is a content error.
void open_setting(crumb::Context& ctx, std::string_view key);

}  // namespace promo
