#pragma once
// The game's single entry point to advertising. It sits on the persistent ad object
// with AdsManager and forwards every request to it; it also owns the networks' ids,
// which are settings of the ad object in the scene content, and publishes them for
// the manager and the rewarded-video panels.

#include <string>

#include "game/ads/banner_position.hpp"
#include "platform/script.hpp"

class AdsManager;

class VantorAds : public crumb::ScriptOf<VantorAds> {
public:
    static constexpr const char* kClassName = "VantorAds";
    static void describe(crumb::ScriptTable<VantorAds>& t);

    std::string AndroidAppID;
    std::string AndroidBannerID;
    std::string AndroidInterstatialID;
    std::string AndroidRewardedID;
    std::string FBAndroidBannerID;
    std::string FBAndroidInterstatialID;
    std::string FBAndroidRewardedID;
    std::string VidnetAndroidID;

    inline static std::string app_id;
    inline static std::string banner_id;
    inline static std::string interstatial_id;
    inline static std::string rewarded_id;
    inline static std::string fb_banner_id;
    inline static std::string fb_interstatial_id;
    inline static std::string fb_rewarded_id;
    inline static std::string vidnet_ad_id;
    inline static VantorAds* instance = nullptr;

    ~VantorAds() override;
    void awake() override;

    void ShowBanner(BannerPosition pos);
    void ShowBanner(int pos);
    void Hide_Banner();
    void Default_Hide_Banner();
    void Show_Interstatial();
    void Show_Rewarded_Video();
    void Show_Mediation_Banner(BannerPosition pos);
    void Show_Mediation_Banner(int pos);
    void Show_Mediation_Interstatial();
    void Show_Vidnet_video_Ad();
    void CoverBanner(bool covered);

    // Forgets the live facade and the published ids (a new run in the same process, tests).
    static void reset_shared();

private:
    AdsManager* manager();
    bool m_doomed = false;  // a later copy, destroyed at the end of the frame
};
