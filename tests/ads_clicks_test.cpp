// Clicks on shown ads: a tap in the window, or every shown ad by itself with
// --ads-click, reaches the game as its network reports clicks (FB: clicked, Admob:
// left the application), so the game's click lines are written; nothing opens.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "ads_rig.hpp"
#include "game/ads/rewarded_panels.hpp"

using namespace crumb;
using crumb::testing::AdsRig;
using crumb::testing::fills;

namespace {

// Puts one ad on screen.
using ShowOne = std::function<void(AdsRig&)>;

void with_ad_object(AdsRig& rig) {
    rig.ad_object();
    rig.seconds(1);
}

// A rewarded panel of its own, which shows what it has when pressed.
void panel_video(AdsRig& rig) {
    GameObject& button = rig.world->create_object("bonus");
    button.add<UIButton>();
    button.add<UIImage>();
    auto* panel = rig.world->add_script<Vantor_Rewarded_Canvas>(button);
    rig.seconds(2);
    panel->Show_Mediation_Rewarded_Ad();
}

struct Case {
    const char* what;
    AdSimulationSettings networks;
    ShowOne show;
    bool banner;            // else full screen
    const char* game_line;  // empty: the game listens to no click of this ad
    const char* trace;
};

const Case kCases[] = {
    {"fb banner", fills(true, true, true),
     [](AdsRig& rig) {
         with_ad_object(rig);
         rig.manager().FB_Banner_Top();
         rig.seconds(1);
     },
     true, "info: Banner clicked.\n", "ads: fb banner clicked top\n"},
    {"admob banner", fills(true, true, true),
     [](AdsRig& rig) {
         with_ad_object(rig);
         VantorAds::instance->ShowBanner(BannerPosition::TopRight);
         rig.seconds(1);
     },
     true, "", "ads: admob banner clicked TopRight\n"},
    {"admob interstitial", fills(true, false, false),
     [](AdsRig& rig) {
         with_ad_object(rig);
         rig.manager().Show_Admob_Interstatial();
     },
     false, "info: HandleAdLeavingApplication event received\n",
     "ads: admob interstitial clicked\n"},
    {"fb interstitial", fills(false, true, false),
     [](AdsRig& rig) {
         with_ad_object(rig);
         rig.manager().FB_ShowInterstitial();
     },
     false, "info: Interstitial ad clicked.\n", "ads: fb interstitial clicked\n"},
    {"the manager's admob video", fills(true, false, false),
     [](AdsRig& rig) {
         with_ad_object(rig);
         rig.manager().Load_RewardBasedVideo();
         rig.seconds(1);
         rig.manager().Show_Rewarded_Video();
     },
     false, "info: HandleRewardBasedVideoLeftApplication event received\n",
     "ads: admob rewarded clicked\n"},
    {"a panel's admob video", fills(true, false, false), panel_video, false,
     "info: HandleRewardBasedVideoLeftApplication event received\n",
     "ads: admob rewarded clicked\n"},
    {"a panel's fb video", fills(false, true, false), panel_video, false,
     "info: RewardedVideo ad clicked.\n", "ads: fb rewarded clicked\n"},
    {"vidnet video", fills(false, false, true),
     [](AdsRig& rig) {
         rig.ads().vidnet().initialize("game", false);
         rig.seconds(1);
         rig.ads().vidnet().show("video", 0, [](ShowResult) {});
     },
     false, "", "ads: vidnet video clicked video\n"},
};

// Trace lines of clicks, on any network.
int clicks_traced(const AdsRig& rig) {
    std::istringstream lines(rig.text());
    int n = 0;
    for (std::string line; std::getline(lines, line);)
        n +=
            line.find("] ads: ") != std::string::npos && line.find(" clicked") != std::string::npos;
    return n;
}

void expect_one_click(const AdsRig& rig, const Case& c) {
    if (*c.game_line) {
        EXPECT_EQ(rig.count(c.game_line), 1) << rig.text();
    }
    EXPECT_EQ(rig.count(c.trace), 1) << rig.text();
    EXPECT_EQ(clicks_traced(rig), 1) << rig.text();
    EXPECT_EQ(rig.count("url:"), 0) << "a click opens nothing";
}

TEST(AdClicks, ATapOnAShownAdReportsItsClickInTheNextFrame) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AdsRig rig(c.networks);
        rig.log.enable_traces("url");
        c.show(rig);
        rig.frames(2);
        ASSERT_EQ(clicks_traced(rig), 0) << rig.text();
        if (c.banner) {
            ASSERT_EQ(rig.ads().visible().banners.size(), 1u);
            EXPECT_TRUE(rig.ads().click_banner(0));
        } else {
            ASSERT_TRUE(rig.ads().visible().fullscreen);
            EXPECT_TRUE(rig.ads().click_fullscreen());
        }
        EXPECT_EQ(clicks_traced(rig), 0) << "heard before the next frame";
        rig.frames(1);
        expect_one_click(rig, c);
        // The ad is still there: clicking does not end it.
        EXPECT_EQ(rig.ads().visible().banners.size(), c.banner ? 1u : 0u);
        EXPECT_EQ(rig.ads().visible().fullscreen.has_value(), !c.banner);
    }
}

TEST(AdClicks, WithClickEveryAdEachShownAdReportsOneClickByItself) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AdSimulationSettings clicking = c.networks;
        clicking.click_every_ad = true;
        AdsRig rig(clicking);
        rig.log.enable_traces("url");
        c.show(rig);
        rig.seconds(1);
        expect_one_click(rig, c);
    }
}

TEST(AdClicks, NothingToClickAndShowsAgain) {
    AdSimulationSettings clicking = fills(true, false, false);
    clicking.click_every_ad = true;
    AdsRig rig(clicking);
    EXPECT_FALSE(rig.ads().click_banner(0));
    EXPECT_FALSE(rig.ads().click_fullscreen());
    // A banner hidden and shown again is the same ad: one click in all.
    auto banner =
        rig.ads().admob().create_banner("unit", AdmobSize::Standard, AdmobPosition::BottomLeft);
    banner->load({});
    rig.seconds(1);
    banner->hide();
    banner->show();
    rig.seconds(1);
    EXPECT_EQ(rig.count("ads: admob banner clicked BottomLeft\n"), 1) << rig.text();
    // The one Admob rewarded service shows a new video each time: a click for each.
    AdmobRewardedVideo& service = rig.ads().admob().rewarded_video();
    for (int i = 0; i < 2; ++i) {
        service.load({}, "unit");
        rig.seconds(1);
        service.show();
        rig.seconds(6);
    }
    EXPECT_EQ(rig.count("ads: admob rewarded shown\n"), 2) << rig.text();
    EXPECT_EQ(rig.count("ads: admob rewarded clicked\n"), 2) << rig.text();
}

}  // namespace
