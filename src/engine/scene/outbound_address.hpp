#pragma once
// Which addresses the game hands to the system opener. Addresses come from the
// settings file, which a modded or damaged install can change, so the opener
// checks them itself: web addresses, and one app-store scheme from a short list.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace crumb {

// App stores' own schemes; `store.scheme` may name one of these and nothing else
// (`file`, `javascript`, `intent` and the like would open far more than a page).
inline constexpr std::array<std::string_view, 4> kStoreSchemes = {"market", "itms-apps", "amzn",
                                                                  "samsungapps"};
// Store and web pages are well under this; browsers start refusing not far above.
inline constexpr std::size_t kMaxAddressBytes = 2000;

// Why the `store.scheme` setting cannot be used, or nothing when it is empty or allowed.
std::optional<std::string> store_scheme_problem(std::string_view scheme);

// Why the address is refused, or nothing when it may be opened. `store_scheme` is
// an allowed store scheme or empty.
std::optional<std::string> address_refusal(std::string_view address, std::string_view store_scheme);

}  // namespace crumb
