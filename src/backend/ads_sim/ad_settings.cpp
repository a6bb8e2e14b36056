/*
 * Turns the text of the settings file and options into simulated ad behaviour, and enum values
 * back into the names used there. The small parsers answer with an empty optional for text they
 * cannot read, and their callers decide what to do about it. read_ad_settings starts from the
 * defaults, fetches each key through the caller's lookup and writes a value only once it has
 * parsed. Values meant for every network go in before the keys of a single network, so the
 * narrower key wins. apply_fill_list works on a settings object that already exists.
 */
#include "backend/ads_sim/ad_settings.hpp"

#include <charconv>
#include <vector>

#include "platform/std_compat.hpp"

namespace crumb {

namespace {

// Both the name lookup and the per-network pass of read_ad_settings walk this list; a network left
// out of it could not be named in a fill list and its own keys would not be read.
constexpr AdNetworkId kNetworks[] = {AdNetworkId::Admob, AdNetworkId::Fb, AdNetworkId::Vidnet};

std::optional<AdNetworkId> network_named(std::string_view name) {
    for (AdNetworkId n : kNetworks)
        if (ad_network_name(n) == name) return n;
    return std::nullopt;
}

std::optional<bool> parse_flag(std::string_view text) {
    if (text == "1" || text == "true" || text == "on") return true;
    if (text == "0" || text == "false" || text == "off") return false;
    return std::nullopt;
}

// The whole text must be one number: parsing "2s" stops at the "s", so end falls short of the
// text's end and the value is refused.
std::optional<double> parse_seconds(std::string_view text) {
    double v = 0;
    auto [end, ec] = compat::from_chars(text.data(), text.data() + text.size(), v);
    // Written as !(v >= 0) rather than v < 0 because every comparison with NaN is false, so NaN is
    // refused too. 3600 itself still passes.
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0) || v > 3600)
        return std::nullopt;
    return v;
}

}  // namespace

AdNetworkBehaviour& AdSimulationSettings::of(AdNetworkId n) {
    switch (n) {
        case AdNetworkId::Admob:
            return admob;
        case AdNetworkId::Fb:
            return fb;
        case AdNetworkId::Vidnet:
            return vidnet;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return admob;
}

// Borrows the switch of the other overload; that one only picks a member and writes nothing, and
// the result is const again here.
const AdNetworkBehaviour& AdSimulationSettings::of(AdNetworkId n) const {
    return const_cast<AdSimulationSettings*>(this)->of(n);
}

std::string_view ad_network_name(AdNetworkId n) {
    switch (n) {
        case AdNetworkId::Admob:
            return "admob";
        case AdNetworkId::Fb:
            return "fb";
        case AdNetworkId::Vidnet:
            return "vidnet";
    }
    return "admob";
}

std::optional<ShowResult> parse_show_result(std::string_view text) {
    if (text == "finished") return ShowResult::Finished;
    if (text == "skipped") return ShowResult::Skipped;
    if (text == "failed") return ShowResult::Failed;
    return std::nullopt;
}

std::string_view show_result_name(ShowResult r) {
    switch (r) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "failed";
}

std::string apply_fill_list(std::string_view list, AdSimulationSettings& settings) {
    // Held back until the whole list has been read, so "admob=0,fb=maybe" returns its error with
    // admob's fill untouched.
    std::vector<std::pair<AdNetworkId, bool>> fills;
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        // Without the npos test, npos + 1 would wrap to 0 and the last item would be read over and
        // over.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        // Stray commas do no harm: "admob=1,,fb=0," reads as two items.
        if (item.empty()) continue;
        auto eq = item.find('=');
        if (eq == std::string_view::npos)
            return "\"" + std::string(item) + "\" is not NETWORK=1 or NETWORK=0";
        auto network = network_named(item.substr(0, eq));
        if (!network)
            return "unknown ad network \"" + std::string(item.substr(0, eq)) +
                   "\" (admob, fb or vidnet)";
        auto fill = parse_flag(item.substr(eq + 1));
        if (!fill) return "\"" + std::string(item) + "\": the fill is 1 or 0";
        fills.emplace_back(*network, *fill);
    }
    // Applied in list order, so a network named twice keeps the last value: "fb=1,fb=0" leaves fb
    // without fill.
    for (auto [network, fill] : fills) settings.of(network).fill = fill;
    return {};
}

AdSimulationSettings read_ad_settings(const std::function<std::string(std::string_view)>& setting,
                                      Log& log) {
    AdSimulationSettings s;
    auto bad = [&](std::string_view key, std::string_view value, std::string_view why) {
        log.warning("settings: \"" + std::string(key) + "\" = \"" + std::string(value) +
                    "\": " + std::string(why) + " (default kept)");
    };
    auto flag = [&](const std::string& key, bool& out) {
        std::string v = setting(key);
        // An empty string from the lookup counts as a key not set, so it gives no warning; the
        // other readers below do the same.
        if (v.empty()) return;
        if (auto f = parse_flag(v))
            out = *f;
        else
            bad(key, v, "not 1 or 0");
    };
    auto seconds = [&](const std::string& key, double& out) {
        std::string v = setting(key);
        if (v.empty()) return;
        if (auto d = parse_seconds(v))
            out = *d;
        else
            bad(key, v, "not a number of seconds");
    };
    auto result = [&](const std::string& key, ShowResult& out) {
        std::string v = setting(key);
        if (v.empty()) return;
        if (auto r = parse_show_result(v))
            out = *r;
        else
            bad(key, v, "not finished, skipped or failed");
    };

    flag("ads.online", s.online);
    if (std::string list = setting("ads.fill"); !list.empty())
        if (std::string why = apply_fill_list(list, s); !why.empty()) bad("ads.fill", list, why);
    // -1 means that no readable latency was given. parse_seconds refuses negatives, and 0 has to
    // stay usable as an immediate answer.
    double latency = -1;
    seconds("ads.latency", latency);
    std::optional<ShowResult> all_results;
    if (std::string v = setting("ads.result"); !v.empty()) {
        all_results = parse_show_result(v);
        if (!all_results) bad("ads.result", v, "not finished, skipped or failed");
    }
    // General values first, then the network's own keys. With ads.latency = 2 and ads.fb.latency =
    // 0.1, fb answers after 0.1 seconds and the other two after 2.
    for (AdNetworkId n : kNetworks) {
        AdNetworkBehaviour& b = s.of(n);
        if (latency >= 0) b.latency = latency;
        if (all_results) b.result = *all_results;
        const std::string prefix = "ads." + std::string(ad_network_name(n)) + ".";
        flag(prefix + "fill", b.fill);
        seconds(prefix + "latency", b.latency);
        result(prefix + "result", b.result);
        // Any text will do as an error, so there is nothing to parse or warn about.
        if (std::string e = setting(prefix + "error"); !e.empty()) b.error = e;
    }
    seconds("ads.interstitial_seconds", s.interstitial_seconds);
    seconds("ads.video_seconds", s.video_seconds);
    return s;
}

}  // namespace crumb
