// The simulated Vidnet network: once initialised it fetches ads for every placement
// at once; a placement whose ad has been shown fetches its next one. A fetch that
// fails for want of the internet is tried again when the internet comes back.

#include "backend/ads_sim/sim_networks.hpp"

namespace crumb {

// Both arguments are ignored, and a repeated call does not start a second fetch.
void SimulatedAdNetworks::Vidnet::initialize(std::string_view, bool) {
    if (m_initialized) return;
    m_initialized = true;
    load_all();
}

// m_cache is the state of all placements together, and m_spent lists the exceptions, by placement,
// since their ad was shown.
void SimulatedAdNetworks::Vidnet::load_all() {
    m_cache = Cache::Loading;
    trace("request");
    m_sim.schedule(m_sim.now() + behaviour().latency, [this] {
        if (!m_sim.online()) {
            m_cache = Cache::Failed;
            trace("failed", "no internet connection");
        } else if (!behaviour().fill) {
            m_cache = Cache::Failed;
            trace("failed", behaviour().error);
        } else {
            m_cache = Cache::Loaded;
            trace("loaded");
        }
    });
}

void SimulatedAdNetworks::Vidnet::reload(const std::string& placement) {
    m_spent[placement] = Cache::Loading;
    trace("request", placement);
    m_sim.schedule(m_sim.now() + behaviour().latency, [this, placement] {
        auto it = m_spent.find(placement);
        // Without an entry the placement is no longer an exception, so there is nothing left to
        // answer.
        if (it == m_spent.end()) return;
        if (!m_sim.online()) {
            it->second = Cache::Failed;
            trace("failed", placement + " no internet connection");
        } else if (!behaviour().fill) {
            it->second = Cache::Failed;
            trace("failed", placement + " " + behaviour().error);
        } else {
            m_spent.erase(it);
            trace("loaded", placement);
        }
    });
}

void SimulatedAdNetworks::Vidnet::came_online() {
    if (m_cache == Cache::Failed) load_all();
    // reload() assigns to a key that is already in m_spent, so nothing is inserted or erased
    // during this loop; the erasing happens later, in the queued answer.
    for (auto& [placement, cache] : m_spent)
        if (cache == Cache::Failed) reload(placement);
}

bool SimulatedAdNetworks::Vidnet::is_ready(std::string_view placement) const {
    // An entry in m_spent blocks the placement whatever its state, Loading or Failed; a successful
    // reload makes it ready by erasing the entry.
    return m_initialized && m_cache == Cache::Loaded && m_spent.find(placement) == m_spent.end();
}

VidnetContent SimulatedAdNetworks::Vidnet::placement_content(std::string_view placement) const {
    return {std::string(placement), is_ready(placement)};
}

void SimulatedAdNetworks::Vidnet::show(const VidnetContent& content, AdOwner owner,
                                       ShowCallback on_result) {
    show(std::string_view(content.placement), owner, std::move(on_result));
}

void SimulatedAdNetworks::Vidnet::show(std::string_view placement_view, AdOwner owner,
                                       ShowCallback on_result) {
    const std::string placement(placement_view);
    const std::uint64_t id = m_next++;
    // Registered before the checks, so that a refusal and a finished show both find the callback
    // by id in report(). A refusal is queued as well, so the game does not hear of it from inside
    // its own show() call.
    m_pending.push_back({id, owner, std::move(on_result)});
    auto fail_now = [&](const std::string& why) {
        trace("failed", placement + " " + why);
        m_sim.schedule(m_sim.now(), [this, id] { report(id, ShowResult::Failed); });
    };
    if (!is_ready(placement)) return fail_now("not ready");
    if (behaviour().result == ShowResult::Failed) return fail_now(behaviour().error);

    SimulatedAdNetworks::FullscreenShow s;
    s.network = AdNetworkId::Vidnet;
    s.kind = AdKind::Video;
    s.video = true;
    s.seconds = m_sim.settings().video_seconds;
    s.natural = behaviour().result;
    s.ended = [this, id, placement](ShowResult how) {
        trace(how == ShowResult::Finished ? "finished" : "skipped", placement);
        // The result goes out before the reload, so a callback that asks at once still finds this
        // placement not ready.
        report(id, how);
        reload(placement);
    };
    // Vidnet reports no clicks to the game; the trace still shows the tap.
    s.click = [this, placement] { clicked(placement); };
    if (!m_sim.begin_fullscreen(std::move(s))) return fail_now("another ad is showing");
    // Marked only after the slot was won, so a refused show leaves the placement ready. No fetch
    // is running yet: Loading makes is_ready() false during the show and keeps came_online(),
    // which retries only Failed entries, from fetching early.
    m_spent[placement] = Cache::Loading;
    trace("shown", placement);
    if (m_sim.settings().click_every_ad) clicked(placement);
}

void SimulatedAdNetworks::Vidnet::clicked(const std::string& placement) {
    m_sim.schedule(m_sim.now(), [this, placement] { trace("clicked", placement); });
}

void SimulatedAdNetworks::Vidnet::report(std::uint64_t id, ShowResult result) {
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [id](const Pending& p) { return p.id == id; });
    if (it == m_pending.end()) return;
    // Moved out and erased before the call, because the callback may call show() and grow
    // m_pending; it also limits each id to one result.
    Pending p = std::move(*it);
    m_pending.erase(it);
    if (p.on_result && m_sim.alive(p.owner)) p.on_result(result);
}

void SimulatedAdNetworks::Vidnet::forget_owner(AdOwner owner) {
    // Only the callback is forgotten. A running show goes on, and its end is still traced and
    // followed by a reload, while report() finds no entry.
    std::erase_if(m_pending, [owner](const Pending& p) { return p.owner == owner; });
}

}  // namespace crumb
