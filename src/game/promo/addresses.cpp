/*
 * Looks the address up by key at each call; an empty result is reported under that key and nothing
 * is opened.
 */
#include "game/promo/addresses.hpp"

namespace promo {

void open_setting(crumb::Context& ctx, std::string_view key) {
    std::string address = ctx.setting(key);
    if (address.empty()) {
        ctx.content_error("open_url", key, "no address in the settings file");
        return;
    }
    ctx.open_url(address);
}

}  // namespace promo
