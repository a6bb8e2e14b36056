#pragma once
// The ad networks of this build: all three simulated, behaving like the real ones
// as far as the game can tell. Requests are answered after the network's latency,
// filled or failed by the settings and by whether the internet is reachable; shown
// ads occupy the screen for a while and report how they ended.
//
// Everything a network says back is queued with the time it happened and handed to
// the game by deliver(), which the engine it is attached to calls at the start of
// each frame: in the order it happened, each callback only while its owner script
// exists. Every request and answer is one "ads" trace line: "NETWORK KIND EVENT [DETAIL]".
//
// The desktop draws what visible() returns and passes the player's close and skip
// buttons to close_fullscreen() and skip_video() (docs/ads.md).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ads_sim/ad_settings.hpp"
#include "platform/ads.hpp"

namespace crumb {

enum class AdKind { Banner, Interstitial, Rewarded, Video };
std::string_view ad_kind_name(AdKind k);
// The game's name of an Admob banner place: "TopSmart", "TopCcenter", "BottomRight", ...
std::string_view admob_place_name(AdmobSize size, AdmobPosition position);

struct VisibleBanner {
    AdNetworkId network = AdNetworkId::Admob;
    std::string place;  // as traced: an Admob place name, or "top" / "bottom" for FB
    bool top = true;
    int horizontal = 0;       // -1 left edge, 0 centre, 1 right edge
    bool full_width = false;  // Admob smart banners and every FB banner
    float height = 50;        // density-independent pixels
};

struct VisibleFullscreen {
    AdNetworkId network = AdNetworkId::Admob;
    AdKind kind = AdKind::Interstitial;
    bool video = false;       // a video: countdown and skip button; otherwise a close button
    double seconds_left = 0;  // until it ends by itself
};

struct VisibleAds {
    std::vector<VisibleBanner> banners;
    std::optional<VisibleFullscreen> fullscreen;
};

class AdCore;

class SimulatedAdNetworks final : public AdService {
public:
    explicit SimulatedAdNetworks(AdSimulationSettings settings = {});
    ~SimulatedAdNetworks() override;
    SimulatedAdNetworks(const SimulatedAdNetworks&) = delete;
    SimulatedAdNetworks& operator=(const SimulatedAdNetworks&) = delete;

    // --- AdService (the World) -------------------------------------------------------
    void attach(AdHost host) override { m_host = std::move(host); }
    void deliver() override;
    void forget_owner(AdOwner owner) override;
    bool fullscreen_showing() const override { return m_showing.has_value(); }

    // --- the device and the player ---------------------------------------------------
    void set_online(bool online);
    bool online() const { return m_settings.online; }
    AdSimulationSettings& settings() { return m_settings; }
    VisibleAds visible() const;
    // The close button of a full-screen ad (a video counts as skipped). False when
    // nothing is showing.
    bool close_fullscreen();
    // The skip button of a video. False when no video is showing.
    bool skip_video();
    // A tap on a banner (its index in visible().banners) or on the full-screen ad
    // outside its buttons: the ad reports a click, as its network does, at the next
    // delivery. Nothing is opened. False when there is no such ad.
    bool click_banner(std::size_t index);
    bool click_fullscreen();

    // --- AdNetworks ------------------------------------------------------------------
    AdmobNetwork& admob() override;
    FbNetwork& fb() override;
    VidnetNetwork& vidnet() override;
    Reachability internet_reachability() const override;

    // --- for the networks' own ads -----------------------------------------------------
    double now() const { return m_host.now ? m_host.now() : 0.0; }
    void schedule(double at, std::function<void()> fn);
    void trace(AdNetworkId network, AdKind kind, std::string_view event,
               std::string_view detail = {}) const;
    bool alive(AdOwner owner) const { return owner == 0 || !m_host.alive || m_host.alive(owner); }
    void add_core(std::weak_ptr<void> ad, AdCore& core);
    void add_owned(AdOwner owner, std::weak_ptr<void> ad, std::function<void()> release);
    void add_banner(std::weak_ptr<void> ad, std::function<std::optional<VisibleBanner>()> view,
                    std::function<void()> click);

    struct FullscreenShow {
        AdNetworkId network = AdNetworkId::Admob;
        AdKind kind = AdKind::Interstitial;
        bool video = false;
        double seconds = 0;
        ShowResult natural = ShowResult::Finished;  // how it ends when its time is up
        std::function<void(ShowResult)> ended;      // runs when it is delivered
        std::function<void()> click;                // the player taps the ad
        std::shared_ptr<void> keep;                 // the ad stays alive while it shows
    };
    // False while another full-screen ad is showing.
    bool begin_fullscreen(FullscreenShow show);
    // Takes the ad off the screen with no further word (it has been released).
    void drop_fullscreen(const void* ad);

private:
    class Admob;
    class Fb;
    class Vidnet;

    struct Core {
        std::weak_ptr<void> ad;
        AdCore* core;
    };
    struct Owned {
        AdOwner owner;
        std::weak_ptr<void> ad;
        std::function<void()> release;
    };
    struct Banner {
        std::weak_ptr<void> ad;
        std::function<std::optional<VisibleBanner>()> view;
        std::function<void()> click;
    };
    struct Showing {
        FullscreenShow show;
        double started = 0;
        std::uint64_t token = 0;
        bool ending = false;
    };
    void end_fullscreen(std::uint64_t token, ShowResult how);
    void player_ends(ShowResult how);

    AdSimulationSettings m_settings;
    AdHost m_host;
    std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> m_queue;
    std::uint64_t m_next_seq = 1;
    std::vector<Core> m_cores;
    std::vector<Owned> m_owned;
    std::vector<Banner> m_banners;
    std::optional<Showing> m_showing;
    std::uint64_t m_next_token = 1;
    std::unique_ptr<Admob> m_admob;
    std::unique_ptr<Fb> m_fb;
    std::unique_ptr<Vidnet> m_vidnet;
};

// What every simulated ad shares: its callbacks, its trace lines and its requests.
class AdCore {
public:
    AdCore(SimulatedAdNetworks& sim, AdNetworkId network, AdKind kind)
        : m_sim(sim), m_network(network), m_kind(kind) {}

    void on(AdEvent event, AdOwner owner, AdHandler handler);
    void detach(AdOwner owner);
    // To every attached callback of the event whose owner still exists, now.
    void dispatch(const AdNotice& notice);
    // The same at the next delivery, unless the ad has gone by then.
    void dispatch_later(std::weak_ptr<void> self, AdNotice notice);
    // Traces the request; after the latency `answer(filled, error)` runs at a
    // delivery, unless the ad has gone. Fill and reachability count at that moment.
    void request(std::weak_ptr<void> self, std::string_view detail,
                 std::function<void(bool filled, const std::string& error)> answer);
    void trace(std::string_view event, std::string_view detail = {}) const {
        m_sim.trace(m_network, m_kind, event, detail);
    }
    // The answer to a load, as every ad reports it: a failure is traced and sent
    // as FailedToLoad; a fill sets `loaded` first (handlers may ask), then is traced
    // and sent as Loaded. True for a fill.
    bool report_load(bool filled, const std::string& error, bool& loaded,
                     std::string_view detail = {});
    // A click on the ad, traced and sent at the next delivery unless the ad has gone:
    // Admob reports it as LeftApplication (the click leaves for the advertiser's
    // page), FB as Clicked.
    void click(std::weak_ptr<void> self, std::string_view detail = {});
    // An ad has just shown: with click_every_ad set it reports its one click.
    void shown(std::weak_ptr<void> self, std::string_view detail = {}) {
        if (m_sim.settings().click_every_ad) click(std::move(self), detail);
    }
    const AdNetworkBehaviour& behaviour() const { return m_sim.settings().of(m_network); }
    SimulatedAdNetworks& sim() const { return m_sim; }
    AdNetworkId network() const { return m_network; }
    AdKind kind() const { return m_kind; }

private:
    struct Entry {
        std::uint64_t id;
        AdEvent event;
        AdOwner owner;
        AdHandler handler;
    };
    SimulatedAdNetworks& m_sim;
    AdNetworkId m_network;
    AdKind m_kind;
    std::vector<Entry> m_entries;
    std::uint64_t m_next = 1;
};

}  // namespace crumb
