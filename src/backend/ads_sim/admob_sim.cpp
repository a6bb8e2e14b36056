// The simulated Admob network: banners, interstitials and the rewarded-video service.

#include "backend/ads_sim/sim_networks.hpp"

namespace crumb {

namespace {

// A banner that puts itself on screen: it is visible exactly while it is loaded, not hidden and
// not destroyed. It starts out unhidden, so a filled load shows it without a call to show().
class SimAdmobBanner final : public AdmobBanner,
                             public std::enable_shared_from_this<SimAdmobBanner> {
public:
    SimAdmobBanner(SimulatedAdNetworks& sim, AdmobSize size, AdmobPosition position)
        : m_core(sim, AdNetworkId::Admob, AdKind::Banner),
          m_size(size),
          m_position(position),
          m_place(admob_place_name(size, position)) {}

    void on(AdEvent e, AdOwner o, AdHandler h) override { m_core.on(e, o, std::move(h)); }
    void detach(AdOwner o) override { m_core.detach(o); }

    void load(const AdRequest&) override {
        if (m_destroyed) return;
        // The callback captures a bare this, so it may run only while the banner exists; the weak
        // pointer passed with it is what makes that possible to check.
        m_core.request(weak_from_this(), m_place, [this](bool filled, const std::string& error) {
            // Tested again because destroy() can come between the request and its answer.
            if (m_destroyed) return;
            // m_loaded is handed over to be updated here; nothing else in the class changes it. A
            // fill that arrives while the banner is hidden is remembered, and show() brings it on
            // screen later.
            if (m_core.report_load(filled, error, m_loaded, m_place) && !m_hidden) on_screen();
        });
    }
    void show() override {
        // Only undoes a hide(). Before the load is answered it just clears the flag, and the
        // answer then shows the banner.
        if (m_destroyed || !m_hidden) return;
        m_hidden = false;
        if (m_loaded) on_screen();
    }
    void click() { m_core.click(weak_from_this(), m_place); }
    void hide() override {
        if (m_destroyed || m_hidden) return;
        m_hidden = true;
        m_core.trace("hidden", m_place);
    }
    void destroy() override {
        if (m_destroyed) return;
        // Never cleared again: load, show, hide and view all stop acting, though the object itself
        // lives on as long as somebody holds a pointer to it.
        m_destroyed = true;
        m_core.trace("released", m_place);
    }

    // Worked out afresh from the flags at each call, so a hide or destroy takes effect at the next
    // one. horizontal is -1 for left, 0 for centre and 1 for right: BottomRight gives top = false,
    // horizontal = 1.
    std::optional<VisibleBanner> view() const {
        if (m_destroyed || m_hidden || !m_loaded) return std::nullopt;
        VisibleBanner b;
        b.network = AdNetworkId::Admob;
        b.place = std::string(m_place);
        b.full_width = m_size == AdmobSize::Smart;
        switch (m_position) {
            case AdmobPosition::Top:
                b.top = true, b.horizontal = 0;
                break;
            case AdmobPosition::Bottom:
                b.top = false, b.horizontal = 0;
                break;
            case AdmobPosition::TopLeft:
                b.top = true, b.horizontal = -1;
                break;
            case AdmobPosition::TopRight:
                b.top = true, b.horizontal = 1;
                break;
            case AdmobPosition::BottomLeft:
                b.top = false, b.horizontal = -1;
                break;
            case AdmobPosition::BottomRight:
                b.top = false, b.horizontal = 1;
                break;
        }
        return b;
    }
    AdCore& core() { return m_core; }

private:
    void on_screen() {
        m_core.trace("shown", m_place);
        // A banner shown again after a hide is the same ad: one click in all.
        if (!m_reported_shown) m_core.shown(weak_from_this(), m_place);
        m_reported_shown = true;
    }
    AdCore m_core;
    AdmobSize m_size;
    AdmobPosition m_position;
    std::string_view m_place;
    bool m_loaded = false;
    bool m_hidden = false;
    bool m_destroyed = false;
    bool m_reported_shown = false;
};

// One load pays for one show: m_loaded is cleared as the show begins, and the next show needs a
// new load.
class SimAdmobInterstitial final : public AdmobInterstitial,
                                   public std::enable_shared_from_this<SimAdmobInterstitial> {
public:
    explicit SimAdmobInterstitial(SimulatedAdNetworks& sim)
        : m_core(sim, AdNetworkId::Admob, AdKind::Interstitial) {}

    void on(AdEvent e, AdOwner o, AdHandler h) override { m_core.on(e, o, std::move(h)); }
    void detach(AdOwner o) override { m_core.detach(o); }

    void load(const AdRequest&) override {
        if (m_destroyed) return;
        m_core.request(weak_from_this(), {}, [this](bool filled, const std::string& error) {
            if (m_destroyed) return;
            m_core.report_load(filled, error, m_loaded);
        });
    }
    bool is_loaded() const override { return m_loaded && !m_destroyed; }
    void show() override {
        // Neither this refusal nor the one for another ad showing dispatches an event from here;
        // the caller gets no return value either, so is_loaded() is the way to know beforehand.
        if (!is_loaded()) {
            m_core.trace("failed", "not loaded");
            return;
        }
        SimulatedAdNetworks& sim = m_core.sim();
        SimulatedAdNetworks::FullscreenShow s;
        s.network = AdNetworkId::Admob;
        s.kind = AdKind::Interstitial;
        s.seconds = sim.settings().interstitial_seconds;
        // The show owns a reference to the ad, so the bare this in the two callbacks stays valid
        // even if the game lets go of its pointer meanwhile. shared_from_this() needs the ad to be
        // owned by a shared_ptr, which create_interstitial sees to.
        s.keep = shared_from_this();
        // The result is ignored, since an interstitial has no reward to give.
        s.ended = [this](ShowResult) {
            m_core.trace("closed");
            m_core.dispatch({AdEvent::Closed, {}, {}});
        };
        s.click = [this] { m_core.click(weak_from_this()); };
        if (!sim.begin_fullscreen(std::move(s))) {
            m_core.trace("failed", "another ad is showing");
            return;
        }
        // Cleared only after begin_fullscreen has accepted the show; an ad refused because another
        // is showing stays loaded and can be tried again.
        m_loaded = false;
        m_core.trace("shown");
        m_core.dispatch_later(weak_from_this(), {AdEvent::Opened, {}, {}});
        m_core.shown(weak_from_this());
    }
    void destroy() override {
        if (m_destroyed) return;
        m_destroyed = true;
        m_core.trace("released");
        // Passes itself along so that its own show can be told from one belonging to another ad.
        m_core.sim().drop_fullscreen(this);
    }
    AdCore& core() { return m_core; }

private:
    AdCore m_core;
    bool m_loaded = false;
    bool m_destroyed = false;
};

}  // namespace

// One service for the whole game, so concurrent loads are one request: a load asked
// for while one is on its way is answered with it.
class SimAdmobRewarded final : public AdmobRewardedVideo,
                               public std::enable_shared_from_this<SimAdmobRewarded> {
public:
    explicit SimAdmobRewarded(SimulatedAdNetworks& sim)
        : m_core(sim, AdNetworkId::Admob, AdKind::Rewarded) {}

    void on(AdEvent e, AdOwner o, AdHandler h) override { m_core.on(e, o, std::move(h)); }
    void detach(AdOwner o) override { m_core.detach(o); }

    void load(const AdRequest&, std::string_view) override {
        // A second load leaves its trace but starts no request; the answer to the first serves
        // both.
        if (m_loading) {
            m_core.trace("request");
            return;
        }
        m_loading = true;
        m_core.request(weak_from_this(), {}, [this](bool filled, const std::string& error) {
            // Cleared before the report, so that a handler calling load() from within it would
            // start a real request instead of being taken for a duplicate.
            m_loading = false;
            m_core.report_load(filled, error, m_loaded);
        });
    }
    bool is_loaded() const override { return m_loaded; }
    void show() override {
        if (!m_loaded) {
            m_core.trace("failed", "not loaded");
            return;
        }
        SimulatedAdNetworks& sim = m_core.sim();
        const AdNetworkBehaviour& b = m_core.behaviour();
        // A video set to fail never reaches the screen. It still uses up the loaded ad and sends
        // Closed, with no Opened, Started or Rewarded before it, so a game waiting for the end
        // carries on.
        if (b.result == ShowResult::Failed) {
            m_loaded = false;
            m_core.trace("failed", b.error);
            m_core.dispatch_later(weak_from_this(), {AdEvent::Closed, {}, {}});
            return;
        }
        SimulatedAdNetworks::FullscreenShow s;
        s.network = AdNetworkId::Admob;
        s.kind = AdKind::Rewarded;
        s.video = true;
        s.seconds = sim.settings().video_seconds;
        // Only Finished or Skipped can get here, as Failed has returned above.
        s.natural = b.result;
        s.keep = shared_from_this();
        s.ended = [this](ShowResult how) {
            // Rewarded goes out before Closed, so a Closed handler can already tell whether the
            // reward was earned. With the default settings a finished video sends Rewarded with 1
            // "coins", then Closed; a skipped one sends Closed alone. The reward is read from the
            // settings now, not when the show began.
            if (how == ShowResult::Finished) {
                m_core.trace("finished");
                m_core.dispatch({AdEvent::Rewarded, {}, m_core.sim().settings().reward});
            } else {
                m_core.trace("skipped");
            }
            m_core.trace("closed");
            m_core.dispatch({AdEvent::Closed, {}, {}});
        };
        s.click = [this] { m_core.click(weak_from_this()); };
        if (!sim.begin_fullscreen(std::move(s))) {
            m_core.trace("failed", "another ad is showing");
            return;
        }
        m_loaded = false;
        m_core.trace("shown");
        m_core.dispatch_later(weak_from_this(), {AdEvent::Opened, {}, {}});
        m_core.dispatch_later(weak_from_this(), {AdEvent::Started, {}, {}});
        m_core.shown(weak_from_this());
    }
    AdCore& core() { return m_core; }

private:
    AdCore m_core;
    bool m_loading = false;
    bool m_loaded = false;
};

// The service is made once, here, and by make_shared, because its load and show rely on
// weak_from_this and shared_from_this.
SimulatedAdNetworks::Admob::Admob(SimulatedAdNetworks& sim)
    : m_sim(sim), m_rewarded(std::make_shared<SimAdmobRewarded>(sim)) {
    m_sim.add_core(m_rewarded, m_rewarded->core());
}

// The simulation has nothing to set up, so ads can be created and loaded without this call.
void SimulatedAdNetworks::Admob::initialize(std::string_view) {}

// The ad unit id is ignored: banners of different units behave alike, as the settings are per
// network.
std::shared_ptr<AdmobBanner> SimulatedAdNetworks::Admob::create_banner(std::string_view,
                                                                       AdmobSize size,
                                                                       AdmobPosition position) {
    auto b = std::make_shared<SimAdmobBanner>(m_sim, size, position);
    m_sim.add_core(b, b->core());
    // Both callbacks hold the banner weakly, so they do not keep it alive. Once it is gone the
    // view is empty and a click does nothing.
    std::weak_ptr<SimAdmobBanner> weak = b;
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

std::shared_ptr<AdmobInterstitial> SimulatedAdNetworks::Admob::create_interstitial(
    std::string_view) {
    auto i = std::make_shared<SimAdmobInterstitial>(m_sim);
    m_sim.add_core(i, i->core());
    return i;
}

// The same object at every call; the reference is good for as long as this Admob object lives.
AdmobRewardedVideo& SimulatedAdNetworks::Admob::rewarded_video() {
    return *m_rewarded;
}

}  // namespace crumb
