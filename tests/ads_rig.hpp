/*
 * Builds a small game world on simulated ad networks, so that a test decides which network has an
 * ad and steps time by hand. A test passes settings to AdsRig, adds objects, runs frames, then
 * reads the store or counts lines in the captured log. The world uses the log, store, backend and
 * networks, so it is torn down before them. AdsManager and VantorAds hold shared state, which is
 * reset before a world is built and after it is gone; two rigs must therefore not overlap.
 */
#pragma once
// A world whose ad networks behave as a test says, and the ad object and rewarded
// items the content would hold, built in code.

#include <memory>
#include <sstream>
#include <string>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/scene/world.hpp"
#include "engine_fixture.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/vantor_ads.hpp"

namespace crumb::testing {

inline AdSimulationSettings fills(bool admob, bool fb, bool vidnet) {
    AdSimulationSettings s;
    s.admob.fill = admob;
    s.fb.fill = fb;
    s.vidnet.fill = vidnet;
    return s;
}

inline const Sprite kBadge{"video_badge", "", 1, 1};
inline const Sprite kLock{"fruit_locked_overlay", "", 1, 1};

struct AdsRig {
    std::ostringstream out;
    StreamLog log{out};
    MapStore own_store;
    KeyValueStore& store;
    HeadlessBackend backend;
    ScriptRegistry registry;
    std::unique_ptr<SimulatedAdNetworks> networks;
    std::unique_ptr<World> world;

    // A store passed in must outlive the rig; a test hands the same one to two rigs to play a
    // second run.
    explicit AdsRig(AdSimulationSettings settings = {}, KeyValueStore* use_store = nullptr)
        : store(use_store ? *use_store : own_store) {
        reset_shared();
        log.enable_traces("ads");
        networks = std::make_unique<SimulatedAdNetworks>(std::move(settings));
        world = std::make_unique<World>(log, store, backend, registry, nullptr, *networks);
    }
    ~AdsRig() {
        world.reset();
        reset_shared();
    }
    static void reset_shared() {
        AdsManager::reset_shared();
        VantorAds::reset_shared();
    }

    SimulatedAdNetworks& ads() { return *networks; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->step(1.0 / 60);
    }
    // The 1e-6 allows for rounding in the summed time; without it seconds(1) could take 61 steps
    // instead of 60.
    void seconds(double s) {
        const double until = world->time() + s;
        while (world->time() < until - 1e-6) world->step(1.0 / 60);
    }
    std::string text() const { return out.str(); }
    // Counts matches over the whole log since the rig was built, not since the last call.
    int count(const std::string& needle) const {
        int n = 0;
        const std::string s = out.str();
        for (auto p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
        return n;
    }

    // The menu's ad object: made inactive, given its ids, then activated as the menu
    // does; its scripts start in the next frame.
    GameObject& ad_object(const std::string& id_prefix = "ID-") {
        GameObject& obj = world->create_object("ads");
        obj.set_active(false);
        auto* facade = world->add_script<VantorAds>(obj);
        facade->AndroidAppID = id_prefix + "app";
        facade->AndroidBannerID = id_prefix + "banner";
        facade->AndroidInterstatialID = id_prefix + "interstitial";
        facade->AndroidRewardedID = id_prefix + "rewarded";
        facade->FBAndroidBannerID = id_prefix + "fb-banner";
        facade->FBAndroidInterstatialID = id_prefix + "fb-interstitial";
        facade->FBAndroidRewardedID = id_prefix + "fb-rewarded";
        facade->VidnetAndroidID = id_prefix + "vidnet";
        world->add_script<AdsManager>(obj);
        obj.set_active(true);
        return obj;
    }
    AdsManager& manager() { return *AdsManager::instance; }
};

}  // namespace crumb::testing
