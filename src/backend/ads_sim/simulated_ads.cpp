/*
 * Queues what the simulated networks have to say, holds the one full-screen slot and keeps each
 * ad's callbacks. A request, click or ending goes into schedule() as a closure with a time;
 * deliver() runs the closures that are due, and those that concern an AdCore reach the game's
 * handlers through dispatch(). Cores, owned ads and banners are registered with weak pointers that
 * are checked before use, while the full-screen slot holds its ad strongly until the show ends or
 * is dropped.
 */
#include "backend/ads_sim/simulated_ads.hpp"

#include <algorithm>

#include "backend/ads_sim/sim_networks.hpp"

namespace crumb {

std::string_view ad_kind_name(AdKind k) {
    switch (k) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Video:
            return "video";
    }
    return "banner";
}

std::string_view admob_place_name(AdmobSize size, AdmobPosition position) {
    // For a smart banner only Bottom is told apart; the corner positions give "TopSmart" as Top
    // does.
    if (size == AdmobSize::Smart)
        return position == AdmobPosition::Bottom ? "BottomSmart" : "TopSmart";
    switch (position) {
        case AdmobPosition::Top:
            return "TopCcenter";
        case AdmobPosition::Bottom:
            return "BottomCenter";
        case AdmobPosition::TopLeft:
            return "TopLeft";
        case AdmobPosition::TopRight:
            return "TopRight";
        case AdmobPosition::BottomLeft:
            return "BottomLeft";
        case AdmobPosition::BottomRight:
            return "BottomRight";
    }
    return "TopLeft";
}

// The networks receive a reference to an object still under construction. Members are initialised
// in declaration order, so the settings, queue and registries, declared before the three networks,
// already exist when these constructors run.
SimulatedAdNetworks::SimulatedAdNetworks(AdSimulationSettings settings)
    : m_settings(std::move(settings)),
      m_admob(std::make_unique<Admob>(*this)),
      m_fb(std::make_unique<Fb>(*this)),
      m_vidnet(std::make_unique<Vidnet>(*this)) {}

SimulatedAdNetworks::~SimulatedAdNetworks() {
    // Queued answers may hold the last reference to an ad; they go before the networks.
    m_queue.clear();
    // Left to the implicit destruction, the slot would outlive the networks, because members die
    // in reverse order of declaration.
    m_showing.reset();
}

AdmobNetwork& SimulatedAdNetworks::admob() {
    return *m_admob;
}
FbNetwork& SimulatedAdNetworks::fb() {
    return *m_fb;
}
VidnetNetwork& SimulatedAdNetworks::vidnet() {
    return *m_vidnet;
}

Reachability SimulatedAdNetworks::internet_reachability() const {
    return m_settings.online ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

void SimulatedAdNetworks::schedule(double at, std::function<void()> fn) {
    // The key sorts by time, then by sequence number, so answers for the same moment keep the
    // order in which they were queued.
    m_queue.emplace(std::make_pair(at, m_next_seq++), std::move(fn));
}

// Time and sequence limit are read once, so whatever a callback queues waits for the next call
// even if already due: with `before` at 10, a new entry gets number 10 and fails the `< 10` test.
// Code that schedules at now() relies on this, and a callback that requeues itself cannot loop
// here forever.
void SimulatedAdNetworks::deliver() {
    const double t = now();
    const std::uint64_t before = m_next_seq;
    // One at a time: an answer may queue more, or drop what is queued.
    for (;;) {
        auto it = std::find_if(m_queue.begin(), m_queue.end(), [&](const auto& e) {
            return e.first.first <= t + 1e-6 && e.first.second < before;
        });
        if (it == m_queue.end()) break;
        auto run = std::move(it->second);
        // The entry leaves the queue before it runs, so a nested deliver() could not run it twice,
        // and the closure lives on in `run`.
        m_queue.erase(it);
        run();
    }
}

void SimulatedAdNetworks::trace(AdNetworkId network, AdKind kind, std::string_view event,
                                std::string_view detail) const {
    if (!m_host.trace) return;
    std::string line(ad_network_name(network));
    line.append(" ").append(ad_kind_name(kind)).append(" ").append(event);
    if (!detail.empty()) line.append(" ").append(detail);
    m_host.trace(line);
}

void SimulatedAdNetworks::add_core(std::weak_ptr<void> ad, AdCore& core) {
    std::erase_if(m_cores, [](const Core& c) { return c.ad.expired(); });
    // The core pointer is raw and followed only while the weak pointer locks, so `ad` must share
    // the lifetime of the object holding the core.
    m_cores.push_back({std::move(ad), &core});
}

void SimulatedAdNetworks::add_owned(AdOwner owner, std::weak_ptr<void> ad,
                                    std::function<void()> release) {
    std::erase_if(m_owned, [](const Owned& o) { return o.ad.expired(); });
    m_owned.push_back({owner, std::move(ad), std::move(release)});
}

void SimulatedAdNetworks::add_banner(std::weak_ptr<void> ad,
                                     std::function<std::optional<VisibleBanner>()> view,
                                     std::function<void()> click) {
    std::erase_if(m_banners, [](const Banner& b) { return b.ad.expired(); });
    m_banners.push_back({std::move(ad), std::move(view), std::move(click)});
}

void SimulatedAdNetworks::forget_owner(AdOwner owner) {
    // Handlers are detached from every live ad, not just the owner's own, and before the releases
    // run, so a release can no longer reach them.
    for (auto& c : m_cores)
        if (auto keep = c.ad.lock()) c.core->detach(owner);
    // Collected first: releasing an ad may register or drop others.
    std::vector<std::function<void()>> releases;
    for (auto& o : m_owned)
        if (o.owner == owner && !o.ad.expired()) releases.push_back(o.release);
    std::erase_if(m_owned, [owner](const Owned& o) { return o.owner == owner || o.ad.expired(); });
    for (auto& r : releases) r();
    m_vidnet->forget_owner(owner);
}

void SimulatedAdNetworks::set_online(bool on) {
    if (m_settings.online == on) return;
    m_settings.online = on;
    if (on) m_vidnet->came_online();
}

VisibleAds SimulatedAdNetworks::visible() const {
    VisibleAds v;
    for (auto& b : m_banners) {
        auto keep = b.ad.lock();
        if (!keep) continue;
        if (auto seen = b.view()) v.banners.push_back(std::move(*seen));
    }
    if (m_showing) {
        // The time left is clamped at zero: a 15 second show started at 10 has 3 left at 22, and 0
        // after 25 while its end still waits for delivery.
        const FullscreenShow& s = m_showing->show;
        v.fullscreen = VisibleFullscreen{s.network, s.kind, s.video,
                                         std::max(0.0, m_showing->started + s.seconds - now())};
    }
    return v;
}

// The natural end is queued at once under a fresh token. If the player closes the ad first, that
// entry stays queued, later finds an empty slot or another token, and does nothing.
bool SimulatedAdNetworks::begin_fullscreen(FullscreenShow show) {
    if (m_showing) return false;
    const std::uint64_t token = m_next_token++;
    const double seconds = show.seconds;
    const ShowResult natural = show.natural;
    m_showing = Showing{std::move(show), now(), token, false};
    schedule(now() + seconds, [this, token, natural] { end_fullscreen(token, natural); });
    return true;
}

void SimulatedAdNetworks::end_fullscreen(std::uint64_t token, ShowResult how) {
    if (!m_showing || m_showing->token != token) return;
    // The slot is emptied before `ended` runs, so the callback can begin another full-screen ad;
    // the local `show` keeps the old one alive meanwhile.
    FullscreenShow show = std::move(m_showing->show);
    m_showing.reset();
    if (show.ended) show.ended(how);
}

void SimulatedAdNetworks::drop_fullscreen(const void* ad) {
    if (m_showing && m_showing->show.keep.get() == ad) m_showing.reset();
}

void SimulatedAdNetworks::player_ends(ShowResult how) {
    // Callers have checked that something is showing. The ad stays visible until delivery, and
    // this flag keeps further presses and taps from queuing anything in between.
    m_showing->ending = true;
    const std::uint64_t token = m_showing->token;
    // The player's press reaches the game like any other answer: next frame.
    schedule(now(), [this, token, how] { end_fullscreen(token, how); });
}

bool SimulatedAdNetworks::close_fullscreen() {
    if (!m_showing) return false;
    if (!m_showing->ending)
        player_ends(m_showing->show.video ? ShowResult::Skipped : ShowResult::Finished);
    return true;
}

bool SimulatedAdNetworks::skip_video() {
    if (!m_showing || !m_showing->show.video) return false;
    if (!m_showing->ending) player_ends(ShowResult::Skipped);
    return true;
}

bool SimulatedAdNetworks::click_banner(std::size_t index) {
    // Counted as visible() lists them, so the index of a drawn strip finds its banner.
    for (auto& b : m_banners) {
        auto keep = b.ad.lock();
        if (!keep || !b.view()) continue;
        // Hidden banners were passed over uncounted. With A visible, B hidden and C visible, index
        // 1 drops to 0 at A and clicks C.
        if (index-- > 0) continue;
        if (b.click) b.click();
        return true;
    }
    return false;
}

bool SimulatedAdNetworks::click_fullscreen() {
    if (!m_showing || m_showing->ending) return false;
    if (m_showing->show.click) m_showing->show.click();
    return true;
}

// --- AdCore ----------------------------------------------------------------------------

void AdCore::on(AdEvent event, AdOwner owner, AdHandler handler) {
    m_entries.push_back({m_next++, event, owner, std::move(handler)});
}

void AdCore::detach(AdOwner owner) {
    std::erase_if(m_entries, [owner](const Entry& e) { return e.owner == owner; });
}

void AdCore::dispatch(const AdNotice& notice) {
    // Ids are gathered first, so a handler added during the dispatch does not get this notice.
    std::vector<std::uint64_t> ids;
    for (auto& e : m_entries)
        if (e.event == notice.event) ids.push_back(e.id);
    // A handler may detach itself or others; each is looked up again before its call.
    for (std::uint64_t id : ids) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end() || !m_sim.alive(it->owner)) continue;
        // Copied, because a handler that detaches its owner erases the stored one while it is
        // still running.
        AdHandler handler = it->handler;
        handler(notice);
    }
}

void AdCore::dispatch_later(std::weak_ptr<void> self, AdNotice notice) {
    m_sim.schedule(m_sim.now(), [this, self = std::move(self), notice = std::move(notice)] {
        if (auto keep = self.lock()) dispatch(notice);
    });
}

bool AdCore::report_load(bool filled, const std::string& error, bool& loaded,
                         std::string_view detail) {
    // A failure leaves `loaded` as the caller had it.
    if (!filled) {
        trace("failed", error);
        dispatch({AdEvent::FailedToLoad, error, {}});
        return false;
    }
    loaded = true;
    trace("loaded", detail);
    dispatch({AdEvent::Loaded, {}, {}});
    return true;
}

void AdCore::click(std::weak_ptr<void> self, std::string_view detail) {
    // The detail is copied into a string, since the viewed text may be gone by the time of
    // delivery.
    m_sim.schedule(m_sim.now(), [this, self = std::move(self), detail = std::string(detail)] {
        auto keep = self.lock();
        if (!keep) return;
        trace("clicked", detail);
        if (m_network == AdNetworkId::Admob)
            dispatch({AdEvent::LeftApplication, {}, {}});
        else
            dispatch({AdEvent::Clicked, {}, {}});
    });
}

void AdCore::request(std::weak_ptr<void> self, std::string_view detail,
                     std::function<void(bool, const std::string&)> answer) {
    trace("request", detail);
    m_sim.schedule(m_sim.now() + behaviour().latency,
                   [this, self = std::move(self), answer = std::move(answer)] {
                       auto keep = self.lock();
                       if (!keep) return;
                       // Reachability is tested first, so an offline device reports that error
                       // even when the network is set not to fill.
                       if (!m_sim.online())
                           answer(false, "no internet connection");
                       else if (!behaviour().fill)
                           answer(false, behaviour().error);
                       else
                           answer(true, {});
                   });
}

}  // namespace crumb
