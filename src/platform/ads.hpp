#pragma once
// The three ad networks as the game calls them: Admob (banners, interstitials and
// its one rewarded-video service), FB (banners, interstitials, rewarded videos) and
// Vidnet (placements that are ready or not, shown with a Failed, Skipped or Finished
// result), and whether the internet can be reached.
//
// A network answers later. Its answers reach the game at the start of a frame, in
// the order they happened, and only while the script they belong to exists: every
// callback and every FB ad names an owner (the script's component id), and when the
// owner goes its callbacks are dropped and its FB ads released.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/component.hpp"

namespace crumb {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

using AdOwner = ComponentId;

enum class AdEvent : std::uint8_t {
    Loaded,
    FailedToLoad,
    Opened,
    Started,
    Rewarded,
    Closed,
    LeftApplication,
    Impression,
    Clicked,
    ActivityDestroyed,
};

struct AdReward {
    double amount = 0;
    std::string type;
};

struct AdNotice {
    AdEvent event = AdEvent::Loaded;
    std::string message;  // FailedToLoad: the network's error text
    AdReward reward;      // Rewarded
};

using AdHandler = std::function<void(const AdNotice&)>;

// Callbacks by event; an owner may attach several, to several events.
class AdCallbacks {
public:
    virtual ~AdCallbacks() = default;
    virtual void on(AdEvent event, AdOwner owner, AdHandler handler) = 0;
    // Drops every callback this owner attached here.
    virtual void detach(AdOwner owner) = 0;
};

struct AdRequest {
    bool child_directed = false;  // asks for treatment as an app for children
};

// --- Admob ---------------------------------------------------------------------------

enum class AdmobSize { Standard, Smart };  // smart: the full width of the screen
enum class AdmobPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// Shown as soon as it has loaded, unless hidden.
class AdmobBanner : public AdCallbacks {
public:
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class AdmobInterstitial : public AdCallbacks {
public:
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

// The network's single rewarded-video service: whoever asks, every attached
// callback hears of the loads and shows.
class AdmobRewardedVideo : public AdCallbacks {
public:
    virtual void load(const AdRequest& request, std::string_view ad_unit_id) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

class AdmobNetwork {
public:
    virtual ~AdmobNetwork() = default;
    virtual void initialize(std::string_view app_id) = 0;
    virtual std::shared_ptr<AdmobBanner> create_banner(std::string_view ad_unit_id, AdmobSize size,
                                                       AdmobPosition position) = 0;
    virtual std::shared_ptr<AdmobInterstitial> create_interstitial(std::string_view ad_unit_id) = 0;
    virtual AdmobRewardedVideo& rewarded_video() = 0;
};

// --- FB ----------------------------------------------------------------------------------

enum class FbBannerSize { Height50, Height90 };
enum class FbBannerPosition { Top, Bottom };

class FbBanner : public AdCallbacks {
public:
    virtual void load() = 0;
    virtual bool show(FbBannerPosition position) = 0;  // false when it has not loaded
    virtual void release() = 0;
};

class FbInterstitial : public AdCallbacks {
public:
    virtual void load() = 0;
    virtual bool is_loaded() const = 0;
    virtual bool show() = 0;
    virtual void release() = 0;
};

class FbRewardedVideo : public AdCallbacks {
public:
    virtual void load() = 0;
    virtual bool is_loaded() const = 0;
    virtual bool show() = 0;
    virtual void release() = 0;
};

// Each FB ad is registered with an owner and released when that owner goes.
class FbNetwork {
public:
    virtual ~FbNetwork() = default;
    virtual std::shared_ptr<FbBanner> create_banner(std::string_view placement_id,
                                                    FbBannerSize size, AdOwner owner) = 0;
    virtual std::shared_ptr<FbInterstitial> create_interstitial(std::string_view placement_id,
                                                                AdOwner owner) = 0;
    virtual std::shared_ptr<FbRewardedVideo> create_rewarded_video(std::string_view placement_id,
                                                                   AdOwner owner) = 0;
};

// --- Vidnet ------------------------------------------------------------------------------

enum class ShowResult { Failed, Skipped, Finished };
using ShowCallback = std::function<void(ShowResult)>;

// What a placement offers at the moment of asking.
struct VidnetContent {
    std::string placement;
    bool showable_ad = false;
};

class VidnetNetwork {
public:
    virtual ~VidnetNetwork() = default;
    virtual void initialize(std::string_view game_id, bool test_mode) = 0;
    virtual bool is_initialized() const = 0;
    virtual bool is_ready() const = 0;  // the network's default placement
    virtual bool is_ready(std::string_view placement) const = 0;
    // The result reaches on_result (when given) while the owner exists.
    virtual void show(std::string_view placement, AdOwner owner, ShowCallback on_result) = 0;
    virtual VidnetContent placement_content(std::string_view placement) const = 0;
    virtual void show(const VidnetContent& content, AdOwner owner, ShowCallback on_result) = 0;
};

class AdNetworks {
public:
    virtual ~AdNetworks() = default;
    virtual AdmobNetwork& admob() = 0;
    virtual FbNetwork& fb() = 0;
    virtual VidnetNetwork& vidnet() = 0;
    virtual Reachability internet_reachability() const = 0;
};

// --- the engine's side -------------------------------------------------------------------

// What the engine running the game lends the networks: its clock, its trace of
// "ads" lines and whether an owner still exists. Empty: no engine (yet, or any more).
struct AdHost {
    std::function<double()> now;
    std::function<void(std::string_view)> trace;
    std::function<bool(AdOwner)> alive;
};

// The networks as the engine drives them, handed to it by whoever builds it: the
// simulated ones of this build, or a real network's adapter.
class AdService : public AdNetworks {
public:
    virtual void attach(AdHost host) = 0;
    // Hands over everything that has happened by now, at the start of a frame. What
    // happens while delivering (an answer that takes no time, say) waits for the next.
    virtual void deliver() = 0;
    // The owner script has gone: its callbacks are dropped, its FB ads released.
    virtual void forget_owner(AdOwner owner) = 0;
    // An interstitial or a video covers the game.
    virtual bool fullscreen_showing() const = 0;
};

}  // namespace crumb
