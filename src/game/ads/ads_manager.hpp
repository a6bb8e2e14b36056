#pragma once
// The one component that talks to the three ad networks for banners and full-screen
// ads. It sits on the persistent ad object beside the facade (VantorAds), which is
// its only caller; the ids it uses are the facade's published ones, read when used.

#include <memory>
#include <string>

#include "platform/ads.hpp"
#include "platform/script.hpp"

class AdsManager : public crumb::ScriptOf<AdsManager> {
public:
    static constexpr const char* kClassName = "AdsManager";
    static void describe(crumb::ScriptTable<AdsManager>& t);

    inline static std::shared_ptr<crumb::AdmobBanner> bannerView;
    // A picture of the game's own (the cake gallery) lies over the banner: it keeps
    // out of sight and takes no press until uncovered, then comes back if wanted.
    inline static bool bannerCovered = false;
    inline static bool bannerWanted = false;
    inline static std::shared_ptr<crumb::AdmobInterstitial> interstitial;
    inline static crumb::AdmobRewardedVideo* rewardBasedVideo = nullptr;
    std::shared_ptr<crumb::FbBanner> adView;
    std::shared_ptr<crumb::FbInterstitial> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    inline static AdsManager* instance = nullptr;
    std::string placementId = "video";

    ~AdsManager() override;
    void awake() override;
    void start() override;

    void Banner_Default();
    void Banner_Top_Smart();
    void Banner_Bottom_Smart();
    void Banner_Top_Left();
    void Banner_Top_Center();
    void Banner_Top_Right();
    void Banner_Bottom_Left();
    void Banner_Bottom_Center();
    void Banner_Bottom_Right();
    void Hide_Banner();
    void cover_banner(bool covered);
    void FB_Banner_Top();
    void FB_Banner_Bottom();
    void ShowMediationBanner_Top();
    void ShowMediationBanner_Bottom();
    void Hide_FB_Banner();
    void Load_Interstitial();
    void Show_Admob_Interstatial();
    void FB_LoadInterstitial();
    void FB_ShowInterstitial();
    void ShowMediationInterstatial();
    void Show_Vidnet_Video_Ad();
    void ShowAdWhenReady();
    void Load_RewardBasedVideo();
    void Show_Rewarded_Video();
    bool is_reward_loaded() const;

    void HandleOnAdLoaded(const crumb::AdNotice& notice);
    void HandleOnAdFailedToLoad(const crumb::AdNotice& notice);
    void HandleOnAdOpened(const crumb::AdNotice& notice);
    void HandleOnAdClosed(const crumb::AdNotice& notice);
    void HandleOnAdLeavingApplication(const crumb::AdNotice& notice);

    // Forgets the live manager and its ads (a new run in the same process, tests).
    static void reset_shared();

private:
    void admob_banner(crumb::AdmobSize size, crumb::AdmobPosition position);
    void fb_banner(crumb::FbBannerPosition position);
    crumb::AdmobRewardedVideo& rewarded_service();
    bool reachable() const;

    bool m_doomed = false;  // a later copy, destroyed at the end of the frame
    bool m_rewarded_handlers = false;
};
