/*
 * Passes ad requests on to the AdsManager on the same game object and keeps the ad ids where other
 * code can read them without an instance. awake() settles which copy is the live one and copies
 * the ids from its fields to the shared strings. From then on each request asks manager() for the
 * target and quietly does nothing when it gets null. The two kinds of banner exclude each other:
 * showing one first hides the other.
 */
#include "game/ads/vantor_ads.hpp"

#include "game/ads/ads_manager.hpp"
#include "platform/context.hpp"

using namespace crumb;

void VantorAds::describe(ScriptTable<VantorAds>& t) {
    t.field("AndroidAppID", &VantorAds::AndroidAppID);
    t.field("AndroidBannerID", &VantorAds::AndroidBannerID);
    t.field("AndroidInterstatialID", &VantorAds::AndroidInterstatialID);
    t.field("AndroidRewardedID", &VantorAds::AndroidRewardedID);
    t.field("FBAndroidBannerID", &VantorAds::FBAndroidBannerID);
    t.field("FBAndroidInterstatialID", &VantorAds::FBAndroidInterstatialID);
    t.field("FBAndroidRewardedID", &VantorAds::FBAndroidRewardedID);
    t.field("VidnetAndroidID", &VantorAds::VidnetAndroidID);
    // ShowBanner and Show_Mediation_Banner are overloaded, so a cast must pick the version to
    // bind; the table gets the one that takes a plain number.
    t.method("ShowBanner", static_cast<void (VantorAds::*)(int)>(&VantorAds::ShowBanner));
    t.method("Hide_Banner", &VantorAds::Hide_Banner);
    t.method("Default_Hide_Banner", &VantorAds::Default_Hide_Banner);
    t.method("Show_Interstatial", &VantorAds::Show_Interstatial);
    t.method("Show_Rewarded_Video", &VantorAds::Show_Rewarded_Video);
    t.method("Show_Mediation_Banner",
             static_cast<void (VantorAds::*)(int)>(&VantorAds::Show_Mediation_Banner));
    t.method("Show_Mediation_Interstatial", &VantorAds::Show_Mediation_Interstatial);
    t.method("Show_Vidnet_video_Ad", &VantorAds::Show_Vidnet_video_Ad);
}

VantorAds::~VantorAds() {
    // A doomed copy is destroyed while another one is live, so the pointer is cleared only by the
    // copy it points to.
    if (instance == this) instance = nullptr;
}

void VantorAds::reset_shared() {
    // Drops the pointer without destroying the object; the ids stay empty until some copy runs
    // awake() again.
    instance = nullptr;
    for (std::string* id : {&app_id, &banner_id, &interstatial_id, &rewarded_id, &fb_banner_id,
                            &fb_interstatial_id, &fb_rewarded_id, &vidnet_ad_id})
        id->clear();
}

void VantorAds::awake() {
    // An instance whose object is already destroyed does not count as live, so a new copy takes
    // its place instead of dooming itself.
    if (instance && instance != this && !instance->game_object().is_destroyed()) {
        m_doomed = true;
        ctx().destroy(game_object());
    } else {
        instance = this;
    }
    // Every copy publishes, the doomed one too; the content gives all copies the same ids.
    app_id = AndroidAppID;
    banner_id = AndroidBannerID;
    interstatial_id = AndroidInterstatialID;
    rewarded_id = AndroidRewardedID;
    fb_banner_id = FBAndroidBannerID;
    fb_interstatial_id = FBAndroidInterstatialID;
    fb_rewarded_id = FBAndroidRewardedID;
    vidnet_ad_id = VidnetAndroidID;
}

AdsManager* VantorAds::manager() {
    // A doomed copy still exists until the frame ends. Its requests are dropped here without a
    // content error, since nothing is wrong with the content.
    if (m_doomed) return nullptr;
    auto* m = game_object().get<AdsManager>();
    if (!m)
        ctx().content_error("VantorAds", game_object().name(), "no AdsManager on the ad object");
    return m;
}

void VantorAds::ShowBanner(BannerPosition pos) {
    AdsManager* m = manager();
    if (!m) return;
    // Runs before the position is looked at, so a position without a case still hides this banner
    // and then only logs.
    m->Hide_FB_Banner();
    switch (pos) {
        case BannerPosition::TopSmart:
            m->Banner_Top_Smart();
            return;
        case BannerPosition::BottomSmart:
            m->Banner_Bottom_Smart();
            return;
        case BannerPosition::TopLeft:
            m->Banner_Top_Left();
            return;
        case BannerPosition::TopCcenter:
            m->Banner_Top_Center();
            return;
        case BannerPosition::TopRight:
            m->Banner_Top_Right();
            return;
        case BannerPosition::BottomLeft:
            m->Banner_Bottom_Left();
            return;
        case BannerPosition::BottomRight:
            m->Banner_Bottom_Right();
            return;
        case BannerPosition::BottomCenter:
            m->Banner_Bottom_Center();
            return;
    }
    ctx().log().info("Default Banner");
}

void VantorAds::ShowBanner(int pos) {
    // The number is not checked. One that matches no case ends at the log line of the other
    // overload.
    ShowBanner(static_cast<BannerPosition>(pos));
}

void VantorAds::Hide_Banner() {
    if (AdsManager* m = manager()) m->Hide_Banner();
}

void VantorAds::Default_Hide_Banner() {
    if (AdsManager* m = manager()) {
        // Hides both kinds of banner, where Hide_Banner() leaves the FB one alone.
        m->Hide_FB_Banner();
        m->Hide_Banner();
    }
}

void VantorAds::CoverBanner(bool covered) {
    if (AdsManager* m = manager()) m->cover_banner(covered);
}

void VantorAds::Show_Interstatial() {
    if (AdsManager* m = manager()) m->Show_Admob_Interstatial();
}

void VantorAds::Show_Rewarded_Video() {
    if (AdsManager* m = manager()) m->Show_Rewarded_Video();
}

void VantorAds::Show_Mediation_Banner(BannerPosition pos) {
    AdsManager* m = manager();
    if (!m) return;
    // Only the two smart positions have a mediation banner. For the others the ordinary banner is
    // already gone when the default case logs, and no new one is asked for.
    Hide_Banner();
    switch (pos) {
        case BannerPosition::BottomSmart:
            m->ShowMediationBanner_Bottom();
            return;
        case BannerPosition::TopSmart:
            m->ShowMediationBanner_Top();
            return;
        default:
            ctx().log().info("Default Mediation Banner");
            return;
    }
}

void VantorAds::Show_Mediation_Banner(int pos) {
    Show_Mediation_Banner(static_cast<BannerPosition>(pos));
}

void VantorAds::Show_Mediation_Interstatial() {
    if (AdsManager* m = manager()) m->ShowMediationInterstatial();
}

void VantorAds::Show_Vidnet_video_Ad() {
    if (AdsManager* m = manager()) m->Show_Vidnet_Video_Ad();
}
