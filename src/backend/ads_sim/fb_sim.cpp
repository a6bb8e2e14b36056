// The simulated FB network: banners, interstitials and rewarded videos, each
// registered with an owner and released when that owner goes.

#include "backend/ads_sim/sim_networks.hpp"

namespace crumb {

namespace {

// Unlike the Admob banner, a filled load only makes this one ready; show() puts it on screen at a
// position. There is no hide: once shown it stays until release().
class SimFbBanner final : public FbBanner, public std::enable_shared_from_this<SimFbBanner> {
public:
    SimFbBanner(SimulatedAdNetworks& sim, FbBannerSize size)
        : m_core(sim, AdNetworkId::Fb, AdKind::Banner), m_size(size) {}

    void on(AdEvent e, AdOwner o, AdHandler h) override { m_core.on(e, o, std::move(h)); }
    void detach(AdOwner o) override { m_core.detach(o); }

    void load() override {
        if (m_released) return;
        m_core.request(weak_from_this(), {}, [this](bool filled, const std::string& error) {
            if (m_released) return;
            m_core.report_load(filled, error, m_loaded);
        });
    }
    bool show(FbBannerPosition position) override {
        if (m_released || !m_loaded) return false;
        // Must be read before m_position is set. Only the first show counts as an impression; a
        // later one moves the same ad. show(Top) then show(Bottom) leaves two "shown" traces but
        // sends one Impression.
        const bool first = !m_position;
        m_position = position;
        m_core.trace("shown", place());
        if (first) {
            m_core.dispatch_later(weak_from_this(), {AdEvent::Impression, {}, {}});
            m_core.shown(weak_from_this(), place());
        }
        return true;
    }
    void click() { m_core.click(weak_from_this(), place()); }
    void release() override {
        if (m_released) return;
        m_released = true;
        // A banner never shown has no place, and place() would answer "top" for it, so an empty
        // one is passed instead.
        m_core.trace("released", m_position ? place() : std::string_view());
    }

    std::optional<VisibleBanner> view() const {
        // m_loaded needs no test here, because show() sets m_position only on a loaded banner.
        if (m_released || !m_position) return std::nullopt;
        VisibleBanner b;
        b.network = AdNetworkId::Fb;
        b.place = std::string(place());
        b.top = *m_position == FbBannerPosition::Top;
        b.full_width = true;
        // Every size other than Height90 counts as 50 high.
        b.height = m_size == FbBannerSize::Height90 ? 90.0f : 50.0f;
        return b;
    }
    AdCore& core() { return m_core; }

private:
    std::string_view place() const {
        // Comparing an empty optional with Bottom gives false, so "top" also stands for no
        // position yet.
        return m_position == FbBannerPosition::Bottom ? "bottom" : "top";
    }
    AdCore m_core;
    FbBannerSize m_size;
    std::optional<FbBannerPosition> m_position;
    bool m_loaded = false;
    bool m_released = false;
};

// Interstitials and rewarded videos differ only in what a show looks like and
// reports, so one class serves both.
template <class Interface, AdKind Kind>
class SimFbFullscreen final
    : public Interface,
      public std::enable_shared_from_this<SimFbFullscreen<Interface, Kind>> {
public:
    explicit SimFbFullscreen(SimulatedAdNetworks& sim) : m_core(sim, AdNetworkId::Fb, Kind) {}

    void on(AdEvent e, AdOwner o, AdHandler h) override { m_core.on(e, o, std::move(h)); }
    void detach(AdOwner o) override { m_core.detach(o); }

    void load() override {
        if (m_released) return;
        // The this-> is required: the base class depends on the template parameters, so a plain
        // weak_from_this would not be found.
        m_core.request(this->weak_from_this(), {}, [this](bool filled, const std::string& error) {
            if (m_released) return;
            m_core.report_load(filled, error, m_loaded);
        });
    }
    bool is_loaded() const override { return m_loaded && !m_released; }
    bool show() override {
        if (!is_loaded()) {
            m_core.trace("failed", "not loaded");
            return false;
        }
        SimulatedAdNetworks& sim = m_core.sim();
        const AdNetworkBehaviour& b = m_core.behaviour();
        // Being constexpr, it can be read inside the ended callback below without being captured.
        constexpr bool video = Kind == AdKind::Rewarded;
        // The configured failure applies to rewarded videos only. It uses up the loaded ad and
        // sends Closed besides returning false, whereas the other refusals only trace and return
        // false.
        if (video && b.result == ShowResult::Failed) {
            m_loaded = false;
            m_core.trace("failed", b.error);
            m_core.dispatch_later(this->weak_from_this(), {AdEvent::Closed, {}, {}});
            return false;
        }
        SimulatedAdNetworks::FullscreenShow s;
        s.network = AdNetworkId::Fb;
        s.kind = Kind;
        s.video = video;
        // With the default settings a rewarded video runs 5 seconds and an interstitial 2.
        s.seconds = video ? sim.settings().video_seconds : sim.settings().interstitial_seconds;
        // The network's configured result is for videos; an interstitial ends as Finished whatever
        // it says.
        s.natural = video ? b.result : ShowResult::Finished;
        s.keep = this->shared_from_this();
        s.ended = [this](ShowResult how) {
            // The show keeps the object alive through s.keep, so its end can still arrive after
            // release(). The game then hears neither Rewarded nor Closed.
            if (m_released) return;
            if (video) {
                if (how == ShowResult::Finished) {
                    m_core.trace("finished");
                    m_core.dispatch({AdEvent::Rewarded, {}, m_core.sim().settings().reward});
                } else {
                    m_core.trace("skipped");
                }
            }
            m_core.trace("closed");
            m_core.dispatch({AdEvent::Closed, {}, {}});
        };
        s.click = [this] { m_core.click(this->weak_from_this()); };
        if (!sim.begin_fullscreen(std::move(s))) {
            m_core.trace("failed", "another ad is showing");
            return false;
        }
        // Only an accepted show spends the ad; one turned away by begin_fullscreen stays loaded.
        m_loaded = false;
        m_core.trace("shown");
        m_core.dispatch_later(this->weak_from_this(), {AdEvent::Impression, {}, {}});
        m_core.shown(this->weak_from_this());
        return true;
    }
    void release() override {
        if (m_released) return;
        // Set before drop_fullscreen, so that the ended callback, should it run from there, finds
        // the ad released and stays silent.
        m_released = true;
        m_core.trace("released");
        m_core.sim().drop_fullscreen(this);
    }
    AdCore& core() { return m_core; }

private:
    AdCore m_core;
    bool m_loaded = false;
    bool m_released = false;
};

using SimFbInterstitial = SimFbFullscreen<FbInterstitial, AdKind::Interstitial>;
using SimFbRewarded = SimFbFullscreen<FbRewardedVideo, AdKind::Rewarded>;

// Ties a new ad to its owner: the callback given to add_owned releases it. That callback holds the
// ad weakly, so it does not prolong its life, and release() acts only once, so an ad the game has
// already released is not released twice.
template <class T>
std::shared_ptr<T> registered(SimulatedAdNetworks& sim, std::shared_ptr<T> ad, AdOwner owner) {
    sim.add_core(ad, ad->core());
    std::weak_ptr<T> weak = ad;
    sim.add_owned(owner, ad, [weak] {
        if (auto keep = weak.lock()) keep->release();
    });
    return ad;
}

}  // namespace

std::shared_ptr<FbBanner> SimulatedAdNetworks::Fb::create_banner(std::string_view,
                                                                 FbBannerSize size, AdOwner owner) {
    auto b = registered(m_sim, std::make_shared<SimFbBanner>(m_sim, size), owner);
    // Weak again, so that the view and click callbacks do not keep the banner alive either.
    std::weak_ptr<SimFbBanner> weak = b;
    m_sim.add_banner(
        b,
        [weak]() -> std::optional<VisibleBanner> {
            auto keep = weak.lock();
            return keep ? keep->view() : std::nullopt;
        },
        [weak] {
            if (auto keep = weak.lock()) keep->click();
        });
    return b;
}

std::shared_ptr<FbInterstitial> SimulatedAdNetworks::Fb::create_interstitial(std::string_view,
                                                                             AdOwner owner) {
    return registered(m_sim, std::make_shared<SimFbInterstitial>(m_sim), owner);
}

// Needs no add_banner, and nor does the interstitial: full-screen ads reach the screen through
// begin_fullscreen when shown.
std::shared_ptr<FbRewardedVideo> SimulatedAdNetworks::Fb::create_rewarded_video(std::string_view,
                                                                                AdOwner owner) {
    return registered(m_sim, std::make_shared<SimFbRewarded>(m_sim), owner);
}

}  // namespace crumb
