/*
 * Declares the three networks as classes nested in SimulatedAdNetworks, each working through a
 * reference to that one simulation, which must outlive them. Admob and Fb hand out an object per
 * ad, except for Admob's single rewarded-video service, and Fb also takes an owner for each ad.
 * Vidnet has no ad objects: the game asks for a placement by name and passes a callback for the
 * result, so the cache state and the waiting callbacks are kept in the network itself.
 */
#pragma once
// The three simulated networks behind SimulatedAdNetworks (backend/ads_sim only).

#include <algorithm>

#include "backend/ads_sim/simulated_ads.hpp"

namespace crumb {

// Declared here only so that Admob can hold a shared_ptr to it, which may point to an incomplete
// type. The definition must stay outside the unnamed namespace in admob_sim.cpp, or it would be a
// different class.
class SimAdmobRewarded;

class SimulatedAdNetworks::Admob final : public AdmobNetwork {
public:
    explicit Admob(SimulatedAdNetworks& sim);
    void initialize(std::string_view app_id) override;
    std::shared_ptr<AdmobBanner> create_banner(std::string_view ad_unit_id, AdmobSize size,
                                               AdmobPosition position) override;
    std::shared_ptr<AdmobInterstitial> create_interstitial(std::string_view ad_unit_id) override;
    AdmobRewardedVideo& rewarded_video() override;

private:
    SimulatedAdNetworks& m_sim;
    // Set by the constructor and never replaced; rewarded_video() dereferences it without a test.
    std::shared_ptr<SimAdmobRewarded> m_rewarded;
};

class SimulatedAdNetworks::Fb final : public FbNetwork {
public:
    explicit Fb(SimulatedAdNetworks& sim) : m_sim(sim) {}
    std::shared_ptr<FbBanner> create_banner(std::string_view placement_id, FbBannerSize size,
                                            AdOwner owner) override;
    std::shared_ptr<FbInterstitial> create_interstitial(std::string_view placement_id,
                                                        AdOwner owner) override;
    std::shared_ptr<FbRewardedVideo> create_rewarded_video(std::string_view placement_id,
                                                           AdOwner owner) override;

private:
    SimulatedAdNetworks& m_sim;
};

class SimulatedAdNetworks::Vidnet final : public VidnetNetwork {
public:
    static constexpr std::string_view kDefaultPlacement = "video";

    explicit Vidnet(SimulatedAdNetworks& sim) : m_sim(sim) {}
    void initialize(std::string_view game_id, bool test_mode) override;
    bool is_initialized() const override { return m_initialized; }
    // Asks about the default placement, "video", through the overload below.
    bool is_ready() const override { return is_ready(kDefaultPlacement); }
    bool is_ready(std::string_view placement) const override;
    void show(std::string_view placement, AdOwner owner, ShowCallback on_result) override;
    VidnetContent placement_content(std::string_view placement) const override;
    void show(const VidnetContent& content, AdOwner owner, ShowCallback on_result) override;

    void forget_owner(AdOwner owner);
    void came_online();

private:
    enum class Cache { None, Loading, Loaded, Failed };
    void load_all();
    void reload(const std::string& placement);
    void report(std::uint64_t id, ShowResult result);
    void clicked(const std::string& placement);
    // Can be const although it calls into the simulation, because constness does not reach through
    // the m_sim reference.
    void trace(std::string_view event, std::string_view detail = {}) const {
        m_sim.trace(AdNetworkId::Vidnet, AdKind::Video, event, detail);
    }
    // Refers to the live settings rather than a copy, so a change to them counts from the next
    // read.
    const AdNetworkBehaviour& behaviour() const { return m_sim.settings().vidnet; }

    // One show whose result is still owed. report() is given the id rather than an address, as the
    // vector may move its entries when it grows or shrinks.
    struct Pending {
        std::uint64_t id;
        AdOwner owner;
        ShowCallback on_result;
    };
    SimulatedAdNetworks& m_sim;
    bool m_initialized = false;
    Cache m_cache = Cache::None;
    // Placements whose ad has been shown and whose next one has not arrived yet.
    std::map<std::string, Cache, std::less<>> m_spent;
    std::vector<Pending> m_pending;
    std::uint64_t m_next = 1;
};

}  // namespace crumb
