/*
 * Decides whether an address may be opened, and explains a refusal in text fit for the log.
 * address_refusal uses store_scheme_problem to recheck the configured store scheme, so a bad
 * setting adds nothing to http and https. In both functions an empty optional means no objection.
 */
#include "engine/scene/outbound_address.hpp"

#include <algorithm>
#include <cctype>

#include "engine/log/log_text.hpp"

namespace crumb {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string allowed_list() {
    std::string list;
    for (auto s : kStoreSchemes) list += (list.empty() ? "" : ", ") + std::string(s);
    return list;
}

}  // namespace

std::optional<std::string> store_scheme_problem(std::string_view scheme) {
    // An empty setting means no store scheme is in use, which is no problem to report.
    if (scheme.empty()) return std::nullopt;
    const std::string wanted = lower(scheme);
    if (std::find(kStoreSchemes.begin(), kStoreSchemes.end(), wanted) != kStoreSchemes.end())
        return std::nullopt;
    return "store.scheme " + quote_name(scheme) +
           " is not an app store's scheme (allowed: " + allowed_list() +
           "), so only https and http addresses are opened";
}

std::optional<std::string> address_refusal(std::string_view address,
                                           std::string_view store_scheme) {
    if (address.size() > kMaxAddressBytes)
        return "refused " + quote_name(address) + " (longer than " +
               std::to_string(kMaxAddressBytes) + " characters)";
    const auto scheme_end = address.find(':');
    // Without a colon the scheme is empty and matches nothing below, so a bare "example" is
    // refused.
    const std::string scheme =
        scheme_end == std::string_view::npos ? "" : lower(address.substr(0, scheme_end));
    const bool store_allowed = !store_scheme.empty() && !store_scheme_problem(store_scheme);
    const bool allowed =
        scheme == "https" || scheme == "http" || (store_allowed && scheme == lower(store_scheme));
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
    });
    // The size test refuses a scheme with nothing after its colon: "https:" has 6 characters, and
    // 5 + 1 is 6.
    if (!allowed || !clean || address.size() <= scheme.size() + 1)
        return "refused " + quote_name(address) + " (only http and https addresses are opened)";
    return std::nullopt;
}

}  // namespace crumb
