/*
 * Loads, shows and reloads the game's banners, interstitials and videos from three ad networks.
 * awake() lets one manager live on across scenes, start() sets up the networks and requests the
 * first ads, and the methods listed in describe() are the calls for showing and hiding. Showing an
 * interstitial also requests its successor, and a failed load is tried again while there is a
 * connection. The Admob banner with its two flags, the Admob interstitial and the rewarded video
 * service are shared state, which the live manager clears when it goes.
 */
#include "game/ads/ads_manager.hpp"

#include <charconv>

#include "game/ads/vantor_ads.hpp"
#include "platform/context.hpp"
#include "platform/std_compat.hpp"

using namespace crumb;

namespace {

// "2.5", "10": the amount as a person writes it, never in exponent form.
std::string plain_decimal(double v) {
    char buf[64];
    auto [end, ec] = compat::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    // Digits that do not fit into the buffer give "0" instead of a cut-off number.
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace

// The delayed calls further down name Load_Interstitial, FB_LoadInterstitial and
// Load_RewardBasedVideo by these same strings, so a renamed method has to change there too.
void AdsManager::describe(ScriptTable<AdsManager>& t) {
    t.field("placementId", &AdsManager::placementId);
    t.method("Banner_Default", &AdsManager::Banner_Default);
    t.method("Banner_Top_Smart", &AdsManager::Banner_Top_Smart);
    t.method("Banner_Bottom_Smart", &AdsManager::Banner_Bottom_Smart);
    t.method("Banner_Top_Left", &AdsManager::Banner_Top_Left);
    t.method("Banner_Top_Center", &AdsManager::Banner_Top_Center);
    t.method("Banner_Top_Right", &AdsManager::Banner_Top_Right);
    t.method("Banner_Bottom_Left", &AdsManager::Banner_Bottom_Left);
    t.method("Banner_Bottom_Center", &AdsManager::Banner_Bottom_Center);
    t.method("Banner_Bottom_Right", &AdsManager::Banner_Bottom_Right);
    t.method("Hide_Banner", &AdsManager::Hide_Banner);
    t.method("FB_Banner_Top", &AdsManager::FB_Banner_Top);
    t.method("FB_Banner_Bottom", &AdsManager::FB_Banner_Bottom);
    t.method("ShowMediationBanner_Top", &AdsManager::ShowMediationBanner_Top);
    t.method("ShowMediationBanner_Bottom", &AdsManager::ShowMediationBanner_Bottom);
    t.method("Hide_FB_Banner", &AdsManager::Hide_FB_Banner);
    t.method("Load_Interstitial", &AdsManager::Load_Interstitial);
    t.method("Show_Admob_Interstatial", &AdsManager::Show_Admob_Interstatial);
    t.method("FB_LoadInterstitial", &AdsManager::FB_LoadInterstitial);
    t.method("FB_ShowInterstitial", &AdsManager::FB_ShowInterstitial);
    t.method("ShowMediationInterstatial", &AdsManager::ShowMediationInterstatial);
    t.method("Show_Vidnet_Video_Ad", &AdsManager::Show_Vidnet_Video_Ad);
    t.method("ShowAdWhenReady", &AdsManager::ShowAdWhenReady);
    t.method("Load_RewardBasedVideo", &AdsManager::Load_RewardBasedVideo);
    t.method("Show_Rewarded_Video", &AdsManager::Show_Rewarded_Video);
}

AdsManager::~AdsManager() {
    // A duplicate turned away by awake() never became the instance; its end must not take the live
    // manager's ads along.
    if (instance != this) return;
    // The shared ads belong to the live manager; none may outlive it.
    instance = nullptr;
    bannerView.reset();
    bannerCovered = bannerWanted = false;
    interstitial.reset();
    rewardBasedVideo = nullptr;
}

// The same clearing as in the destructor, but without asking which manager is the live one.
void AdsManager::reset_shared() {
    instance = nullptr;
    bannerView.reset();
    bannerCovered = bannerWanted = false;
    interstitial.reset();
    rewardBasedVideo = nullptr;
}

void AdsManager::awake() {
    // An instance whose object is already destroyed no longer counts, even if its destructor has
    // yet to run: the new manager takes over, and the old destructor then finds itself replaced
    // and clears nothing.
    if (instance && instance != this && !instance->game_object().is_destroyed()) {
        // start() checks this flag, so a duplicate that still gets there before its object is gone
        // does not set up the networks or replace the shared ads.
        m_doomed = true;
        ctx().destroy(game_object());
        return;
    }
    ctx().dont_destroy_on_load(game_object());
    instance = this;
}

void AdsManager::start() {
    if (m_doomed) return;
    AdNetworks& ads = ctx().ads();
    // Initialised ahead of the loads below, which already create ads on this network.
    ads.admob().initialize(VantorAds::app_id);
    ads.vidnet().initialize(VantorAds::vidnet_ad_id, false);
    Load_Interstitial();
    // Only fetches the service. A rewarded video is not requested until Load_RewardBasedVideo() is
    // called.
    rewardBasedVideo = &ads.admob().rewarded_video();
    FB_LoadInterstitial();
    Banner_Default();
}

// Asked before a retry, not before a first load: without a connection that load simply fails, and
// its handler then lets the matter rest.
bool AdsManager::reachable() const {
    return ctx().ads().internet_reachability() != Reachability::NotReachable;
}

// Fetches the service on first use, so the rewarded calls also work before start() has run or
// after the pointer was cleared. The pointer does not own the service.
AdmobRewardedVideo& AdsManager::rewarded_service() {
    if (!rewardBasedVideo) rewardBasedVideo = &ctx().ads().admob().rewarded_video();
    return *rewardBasedVideo;
}

// --- Admob banners ---------------------------------------------------------------------

void AdsManager::Banner_Default() {
    bannerView = ctx().ads().admob().create_banner(VantorAds::banner_id, AdmobSize::Standard,
                                                   AdmobPosition::TopLeft);
    bannerView->load(AdRequest{});
    // Loaded ahead but kept out of sight. bannerWanted is not set here, so this call alone gives
    // cover_banner() no reason to show it.
    bannerView->hide();
}

void AdsManager::admob_banner(AdmobSize size, AdmobPosition position) {
    if (bannerView) {
        bannerView->hide();
        // A replaced banner is gone for good: two can never share the screen.
        bannerView->destroy();
    }
    bannerView = ctx().ads().admob().create_banner(VantorAds::banner_id, size, position);
    bannerView->load(AdRequest{});
    // Set even under a cover. A banner requested while covered is hidden just below, and
    // cover_banner(false) later finds the flag and shows it.
    bannerWanted = true;
    // Hidden before it has loaded, it stays hidden once loaded.
    if (bannerCovered) bannerView->hide();
}

// This call and the seven after it differ only in size and place. Each replaces the current
// banner, even one of the same kind, and so starts a new load.
void AdsManager::Banner_Top_Smart() {
    admob_banner(AdmobSize::Smart, AdmobPosition::Top);
}
void AdsManager::Banner_Bottom_Smart() {
    admob_banner(AdmobSize::Smart, AdmobPosition::Bottom);
}
void AdsManager::Banner_Top_Left() {
    admob_banner(AdmobSize::Standard, AdmobPosition::TopLeft);
}
void AdsManager::Banner_Top_Center() {
    admob_banner(AdmobSize::Standard, AdmobPosition::Top);
}
void AdsManager::Banner_Top_Right() {
    admob_banner(AdmobSize::Standard, AdmobPosition::TopRight);
}
void AdsManager::Banner_Bottom_Left() {
    admob_banner(AdmobSize::Standard, AdmobPosition::BottomLeft);
}
void AdsManager::Banner_Bottom_Center() {
    admob_banner(AdmobSize::Standard, AdmobPosition::Bottom);
}
void AdsManager::Banner_Bottom_Right() {
    admob_banner(AdmobSize::Standard, AdmobPosition::BottomRight);
}

// Keeps the banner object, hidden, until the next request replaces it. FB banners are not touched;
// they have Hide_FB_Banner().
void AdsManager::Hide_Banner() {
    if (bannerView) bannerView->hide();
    // Taken away by the game: nothing comes back when a cover goes.
    bannerWanted = false;
    // With the flag cleared, a cover_banner(false) that follows returns at once as no change.
    bannerCovered = false;
}

void AdsManager::cover_banner(bool covered) {
    if (covered == bannerCovered) return;
    // Stored before the test for a banner, so that one created later under the cover still starts
    // hidden.
    bannerCovered = covered;
    // An FB banner is released, not hidden: when the cover goes it does not return, and the game
    // has to request a new one.
    if (covered) Hide_FB_Banner();
    if (!bannerView) return;
    if (covered)
        bannerView->hide();
    else if (bannerWanted)
        bannerView->show();
}

// --- FB banners ----------------------------------------------------------------------------

void AdsManager::fb_banner(FbBannerPosition position) {
    Hide_FB_Banner();
    adView = ctx().ads().fb().create_banner(VantorAds::fb_banner_id, FbBannerSize::Height50, id());
    // The handler is kept by the banner itself, so a shared pointer in it would keep the banner
    // alive for good. With the weak one, a late Loaded event for a banner already gone shows
    // nothing.
    std::weak_ptr<FbBanner> banner = adView;
    adView->on(AdEvent::Loaded, id(), [this, banner, position](const AdNotice&) {
        ctx().log().info("Banner loaded.");
        if (auto b = banner.lock(); b && !bannerCovered) b->show(position);
    });
    adView->on(AdEvent::FailedToLoad, id(), [this](const AdNotice& n) {
        ctx().log().info("Banner failed to load with error: " + n.message);
    });
    adView->on(AdEvent::Impression, id(),
               [this](const AdNotice&) { ctx().log().info("Banner logged impression."); });
    adView->on(AdEvent::Clicked, id(),
               [this](const AdNotice&) { ctx().log().info("Banner clicked."); });
    // Comes after the handlers, so that even an event raised during the call finds them in place.
    adView->load();
}

void AdsManager::FB_Banner_Top() {
    fb_banner(FbBannerPosition::Top);
}
void AdsManager::FB_Banner_Bottom() {
    fb_banner(FbBannerPosition::Bottom);
}
// Goes straight to the FB banner: unlike ShowMediationInterstatial(), the mediation banners try no
// second network.
void AdsManager::ShowMediationBanner_Top() {
    fb_banner(FbBannerPosition::Top);
}
void AdsManager::ShowMediationBanner_Bottom() {
    fb_banner(FbBannerPosition::Bottom);
}

// Does nothing without a banner, so fb_banner() and cover_banner() can call it unconditionally.
void AdsManager::Hide_FB_Banner() {
    if (!adView) return;
    adView->release();
    adView.reset();
}

// --- Admob interstitial --------------------------------------------------------------------

void AdsManager::Load_Interstitial() {
    // The one it replaces may be on screen still; it closes on its own.
    interstitial = ctx().ads().admob().create_interstitial(VantorAds::interstatial_id);
    interstitial->on(AdEvent::Loaded, id(), [this](const AdNotice& n) { HandleOnAdLoaded(n); });
    interstitial->on(AdEvent::FailedToLoad, id(),
                     [this](const AdNotice& n) { HandleOnAdFailedToLoad(n); });
    interstitial->on(AdEvent::Opened, id(), [this](const AdNotice& n) { HandleOnAdOpened(n); });
    interstitial->on(AdEvent::Closed, id(), [this](const AdNotice& n) { HandleOnAdClosed(n); });
    interstitial->on(AdEvent::LeftApplication, id(),
                     [this](const AdNotice& n) { HandleOnAdLeavingApplication(n); });
    interstitial->load(AdRequest{});
}

void AdsManager::HandleOnAdLoaded(const AdNotice&) {
    ctx().log().info("HandleAdLoaded event received");
}

void AdsManager::HandleOnAdFailedToLoad(const AdNotice& n) {
    ctx().log().info("HandleFailedToReceiveAd event received with message: " + n.message);
    // Each failure schedules one more try, so the retries go on until a load succeeds. Offline the
    // chain ends, and the next call of Load_Interstitial() starts it again.
    if (reachable()) invoke("Load_Interstitial", 5);
}

void AdsManager::HandleOnAdOpened(const AdNotice&) {
    ctx().log().info("HandleAdOpened event received");
}

// Needs no reload here: the successor was already scheduled when the ad was shown.
void AdsManager::HandleOnAdClosed(const AdNotice&) {
    ctx().log().info("HandleAdClosed event received");
}

void AdsManager::HandleOnAdLeavingApplication(const AdNotice&) {
    ctx().log().info("HandleAdLeavingApplication event received");
}

void AdsManager::Show_Admob_Interstatial() {
    // An ad that is missing or still loading is passed over silently; the call is not remembered
    // for when it is ready.
    if (!interstitial || !interstitial->is_loaded()) return;
    interstitial->show();
    invoke("Load_Interstitial", 1);
}

// --- FB interstitial -------------------------------------------------------------------------

void AdsManager::FB_LoadInterstitial() {
    interstitialAd = ctx().ads().fb().create_interstitial(VantorAds::fb_interstatial_id, id());
    std::weak_ptr<FbInterstitial> ad = interstitialAd;
    interstitialAd->on(AdEvent::Loaded, id(), [this](const AdNotice&) {
        ctx().log().info("Interstitial ad loaded.");
        // isLoaded speaks for the ad held in interstitialAd, and the show calls rely on it.
        // didClose starts over with each loaded ad.
        isLoaded = true;
        didClose = false;
    });
    interstitialAd->on(AdEvent::FailedToLoad, id(), [this](const AdNotice& n) {
        ctx().log().info("Interstitial ad failed to load with error: " + n.message);
        if (reachable()) invoke("FB_LoadInterstitial", 5);
    });
    interstitialAd->on(AdEvent::Impression, id(), [this](const AdNotice&) {
        ctx().log().info("Interstitial ad logged impression.");
    });
    interstitialAd->on(AdEvent::Clicked, id(),
                       [this](const AdNotice&) { ctx().log().info("Interstitial ad clicked."); });
    interstitialAd->on(AdEvent::Closed, id(), [this, ad](const AdNotice&) {
        ctx().log().info("Interstitial ad did close.");
        didClose = true;
        // The ad that closed, which is no longer the current one once the next is on
        // its way: releasing that one would lose the next ad.
        if (auto closed = ad.lock()) {
            closed->release();
            // After ShowMediationInterstatial(), which delays the next load, the closed ad can
            // still be the current one and is dropped here. After FB_ShowInterstitial() the next
            // has already taken its place and stays.
            if (interstitialAd == closed) interstitialAd.reset();
        }
    });
    interstitialAd->on(AdEvent::ActivityDestroyed, id(), [this](const AdNotice&) {
        // After a regular close there is nothing to report. Otherwise the event is only logged.
        if (didClose) return;
        ctx().log().info("Interstitial activity destroyed without being closed first.");
        ctx().log().info("Game should resume.");
    });
    interstitialAd->load();
}

void AdsManager::FB_ShowInterstitial() {
    if (!isLoaded || !interstitialAd) return;
    interstitialAd->show();
    // Cleared before the next load begins: left true, it would let the new ad be shown before it
    // has loaded, and cleared afterwards it could wipe out a Loaded event raised during the load.
    isLoaded = false;
    FB_LoadInterstitial();
}

// --- mediation and Vidnet --------------------------------------------------------------------

void AdsManager::ShowMediationInterstatial() {
    // The order is FB, then Admob, then the video network. The first with an ad ready shows it and
    // schedules a reload for its own network only; the returns keep a single call from showing two
    // ads.
    if (isLoaded && interstitialAd) {
        interstitialAd->show();
        isLoaded = false;
        invoke("FB_LoadInterstitial", 1);
        return;
    }
    if (interstitial && interstitial->is_loaded()) {
        interstitial->show();
        invoke("Load_Interstitial", 1);
        return;
    }
    Show_Vidnet_Video_Ad();
}

void AdsManager::Show_Vidnet_Video_Ad() {
    if (ctx().ads().vidnet().is_ready(placementId)) ShowAdWhenReady();
}

void AdsManager::ShowAdWhenReady() {
    VidnetNetwork& vidnet = ctx().ads().vidnet();
    // Tested again although Show_Vidnet_Video_Ad() has just done so, because scripts can call this
    // method directly.
    if (!vidnet.is_ready(placementId)) return;
    VidnetContent content = vidnet.placement_content(placementId);
    // A ready placement is not enough: its content must also hold an ad that can be shown.
    if (content.showable_ad) vidnet.show(content, id(), nullptr);
}

// --- Admob rewarded video -----------------------------------------------------------------------

void AdsManager::Load_RewardBasedVideo() {
    AdmobRewardedVideo& service = rewarded_service();
    // The only request marked as child-directed; banners and interstitials send a plain AdRequest.
    service.load(AdRequest{.child_directed = true}, VantorAds::rewarded_id);
    // The service is one object for all loads, unlike banners and interstitials, which are new
    // each time. Registering on every load would make each event run its handler once more per
    // load.
    if (m_rewarded_handlers) return;
    m_rewarded_handlers = true;
    service.on(AdEvent::Loaded, id(), [this](const AdNotice&) {
        ctx().log().info("HandleRewardBasedVideoLoaded event received");
    });
    service.on(AdEvent::FailedToLoad, id(), [this](const AdNotice& n) {
        ctx().log().info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                         n.message);
        // Every listener of the shared service hears every failure; one retry waits at most.
        if (!reachable()) return;
        // Two failures in a row leave one pending retry, timed from the second.
        cancel_invoke("Load_RewardBasedVideo");
        invoke("Load_RewardBasedVideo", 5);
    });
    service.on(AdEvent::Opened, id(), [this](const AdNotice&) {
        ctx().log().info("HandleRewardBasedVideoOpened event received");
    });
    service.on(AdEvent::Started, id(), [this](const AdNotice&) {
        ctx().log().info("HandleRewardBasedVideoStarted event received");
    });
    service.on(AdEvent::Rewarded, id(), [this](const AdNotice& n) {
        // Only logs the reward: an amount of 10 with the type "coins" ends the line in "10 coins".
        ctx().log().info("HandleRewardBasedVideoRewarded event received for " +
                         plain_decimal(n.reward.amount) + " " + n.reward.type);
    });
    service.on(AdEvent::Closed, id(), [this](const AdNotice&) {
        ctx().log().info("HandleRewardBasedVideoClosed event received");
    });
    service.on(AdEvent::LeftApplication, id(), [this](const AdNotice&) {
        ctx().log().info("HandleRewardBasedVideoLeftApplication event received");
    });
}

void AdsManager::Show_Rewarded_Video() {
    AdmobRewardedVideo& service = rewarded_service();
    if (!service.is_loaded()) return;
    service.show();
    // Requests the next video right after the show call, without the delay that
    // Show_Admob_Interstatial() uses.
    Load_RewardBasedVideo();
}

// Does not fetch the service as rewarded_service() does: with no pointer yet, the answer is simply
// false.
bool AdsManager::is_reward_loaded() const {
    return rewardBasedVideo && rewardBasedVideo->is_loaded();
}
