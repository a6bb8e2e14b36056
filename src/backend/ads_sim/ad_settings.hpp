#pragma once
// How the simulated ad networks behave: whether the internet is there, and per
// network whether requests fill, how long they take, the error text of a failure
// and the result a shown video reports. Read from the settings file (keys "ads.*")
// and overridden by the --ads-* options.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads.hpp"
#include "platform/log.hpp"

namespace crumb {

enum class AdNetworkId { Admob, Fb, Vidnet };

struct AdNetworkBehaviour {
    bool fill = true;
    double latency = 0.5;  // seconds from a request to its answer
    std::string error = "No fill";
    ShowResult result = ShowResult::Finished;
};

struct AdSimulationSettings {
    bool online = true;
    AdNetworkBehaviour admob, fb, vidnet;
    double interstitial_seconds = 2;  // a shown interstitial closes by itself after this
    double video_seconds = 5;         // a shown video reports its result after this
    AdReward reward{1, "coins"};      // what a finished Admob video reports
    // Every ad reports one click by itself once it shows (--ads-click), as if the
    // player had tapped it.
    bool click_every_ad = false;

    AdNetworkBehaviour& of(AdNetworkId n);
    const AdNetworkBehaviour& of(AdNetworkId n) const;
};

std::string_view ad_network_name(AdNetworkId n);                     // "admob", "fb", "vidnet"
std::optional<ShowResult> parse_show_result(std::string_view text);  // finished|skipped|failed
std::string_view show_result_name(ShowResult r);

// "admob=1,fb=0,vidnet=1": sets the fill of each network named. Empty when the
// list is good, else what is wrong with it (nothing is changed then).
std::string apply_fill_list(std::string_view list, AdSimulationSettings& settings);

// The "ads.*" keys of the settings file over the defaults; a value that cannot be
// read is reported as a warning and the default kept.
//   ads.online            1 or 0 (also true/false)
//   ads.fill              a fill list as above
//   ads.latency           seconds, every network
//   ads.result            finished|skipped|failed, every network
//   ads.NETWORK.fill|latency|error|result   one network (admob, fb, vidnet)
//   ads.interstitial_seconds, ads.video_seconds
AdSimulationSettings read_ad_settings(const std::function<std::string(std::string_view)>& setting,
                                      Log& log);

}  // namespace crumb
