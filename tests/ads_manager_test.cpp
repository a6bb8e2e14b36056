// The ad object: the manager and the facade on it, one copy per run, banners,
// interstitials with their fall-back order and retries, and the manager's use of
// the shared Admob rewarded service.

#include <gtest/gtest.h>

#include "ads_rig.hpp"
#include "game/ads/banner_request.hpp"
#include "game/ads/rewarded_panels.hpp"

using namespace crumb;
using crumb::testing::AdsRig;
using crumb::testing::fills;

// Both copies live in the same world, so the request counts below cover the two together: a total
// of 1 means that only the first copy asked.
TEST(AdObject, ASecondCopyDestroysItselfAndTheFirstKeepsItsAds) {
    AdsRig rig;
    GameObject& first = rig.ad_object();
    // Gives the interstitial time to load, so that the later check can tell whether the second
    // copy disturbed it.
    rig.seconds(1);
    VantorAds::instance->ShowBanner(BannerPosition::TopRight);
    rig.seconds(1);
    ASSERT_TRUE(rig.manager().interstitial->is_loaded());

    // The menu opened again: its own copy wakes and must leave the first alone.
    GameObject& second = rig.ad_object();
    EXPECT_TRUE(second.is_destroyed());
    EXPECT_EQ(VantorAds::instance, first.get<VantorAds>());
    EXPECT_EQ(AdsManager::instance, first.get<AdsManager>());
    // Time for the second copy to act if it were still running; any start-up request of its own
    // would show in the counts.
    rig.seconds(1);
    EXPECT_EQ(rig.world->find_any("ads"), &first);
    EXPECT_EQ(rig.count("admob interstitial request"), 1) << "the doomed copy started nothing";
    EXPECT_EQ(rig.count("vidnet video request"), 1);
    EXPECT_TRUE(rig.manager().interstitial->is_loaded());
    ASSERT_EQ(rig.ads().visible().banners.size(), 1u);
    EXPECT_EQ(rig.ads().visible().banners[0].place, "TopRight");

    // Once the live object goes, nothing shared points at it.
    rig.world->destroy(first);
    // The shared pointers are checked after a frame has passed, and the reference to the destroyed
    // object is not used again.
    rig.frames(1);
    EXPECT_EQ(VantorAds::instance, nullptr);
    EXPECT_EQ(AdsManager::instance, nullptr);
    EXPECT_EQ(AdsManager::bannerView, nullptr);
    ads::show_banner(*rig.world, BannerPosition::TopLeft);  // no facade: nothing happens
    rig.frames(1);
    // The single TopLeft request is the hidden default banner from start-up. A second one would
    // mean the call had reached a facade.
    EXPECT_EQ(rig.count("admob banner request TopLeft"), 1) << rig.text();
}

// Runs every position from 0 to 7 with an FB banner already on screen, then the first number past
// the range. In the table, horizontal is -1 for left, 0 for centre and 1 for right, and the place
// names must match the trace text letter for letter.
TEST(AdObject, BannerPositionsPlaceOneAdmobBannerAfterClearingTheFbOne) {
    struct Case {
        int pos;
        std::string place;
        bool top;
        int horizontal;
        bool full_width;
    };
    const Case cases[] = {
        {0, "TopSmart", true, 0, true},      {1, "BottomSmart", false, 0, true},
        {2, "TopLeft", true, -1, false},     {3, "TopCcenter", true, 0, false},
        {4, "TopRight", true, 1, false},     {5, "BottomLeft", false, -1, false},
        {6, "BottomRight", false, 1, false}, {7, "BottomCenter", false, 0, false},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case starts the log counts from zero.
        AdsRig rig;
        rig.ad_object();
        rig.frames(1);
        rig.manager().FB_Banner_Top();
        rig.seconds(1);
        ASSERT_EQ(rig.ads().visible().banners.size(), 1u);
        const std::string request = "admob banner request " + c.place + "\n";
        const int before = rig.count(request);  // the hidden default banner is a TopLeft one
        // Sent by method name with a plain int, rather than by a direct call with the enum. For
        // position 2 the count goes from 1 to 2, because the default banner is also TopLeft; for
        // the others it goes from 0 to 1.
        rig.world->send_message(VantorAds::instance->game_object(), "ShowBanner", c.pos);
        EXPECT_EQ(rig.count("fb banner released top"), 1) << c.place;
        EXPECT_EQ(rig.count(request), before + 1) << rig.text();
        rig.seconds(1);
        auto banners = rig.ads().visible().banners;
        ASSERT_EQ(banners.size(), 1u) << c.place;
        EXPECT_EQ(banners[0].network, AdNetworkId::Admob);
        EXPECT_EQ(banners[0].place, c.place);
        EXPECT_EQ(banners[0].top, c.top) << c.place;
        EXPECT_EQ(banners[0].horizontal, c.horizontal) << c.place;
        EXPECT_EQ(banners[0].full_width, c.full_width) << c.place;
    }

    AdsRig rig;
    rig.ad_object();
    rig.frames(1);
    // 8 is one past the last position: it only logs the default line and requests no banner.
    VantorAds::instance->ShowBanner(8);
    EXPECT_EQ(rig.count("info: Default Banner"), 1);
    EXPECT_EQ(rig.count("admob banner request"), 1) << "only the hidden default banner";
}

// The second request comes either while the first is still loading or once it is on screen. Both
// paths must drop the first banner, or two would be visible after the final second.
TEST(AdObject, TwoPositionedRequestsLeaveOneAdmobBanner) {
    struct Case {
        double between;  // seconds between the two requests: before and after the first loads
    };
    for (const Case& c : {Case{0}, Case{1}}) {
        AdsRig rig;
        rig.ad_object();
        rig.frames(1);
        rig.manager().Banner_Top_Left();
        rig.seconds(c.between);
        rig.manager().Banner_Top_Left();
        rig.seconds(1);
        auto banners = rig.ads().visible().banners;
        ASSERT_EQ(banners.size(), 1u) << c.between << "\n" << rig.text();
        EXPECT_EQ(banners[0].place, "TopLeft");
    }
}

// TopLeft has no mediation banner, so that call only logs its default line, yet the Admob banner
// is hidden all the same. BottomSmart then brings up the FB banner at the bottom, which shows that
// hiding comes before the position is looked at.
TEST(AdObject, MediationBannerHidesTheAdmobBannerFirst) {
    AdsRig rig;
    rig.ad_object();
    rig.frames(1);
    VantorAds::instance->ShowBanner(BannerPosition::BottomLeft);
    rig.seconds(1);
    VantorAds::instance->Show_Mediation_Banner(BannerPosition::TopLeft);
    EXPECT_EQ(rig.count("info: Default Mediation Banner"), 1);
    EXPECT_EQ(rig.count("admob banner hidden BottomLeft"), 1);
    EXPECT_EQ(rig.count("fb banner request"), 0);
    EXPECT_TRUE(rig.ads().visible().banners.empty());

    VantorAds::instance->Show_Mediation_Banner(BannerPosition::BottomSmart);
    rig.seconds(1);
    EXPECT_EQ(rig.count("info: Banner loaded."), 1);
    EXPECT_EQ(rig.count("info: Banner logged impression."), 1);
    auto banners = rig.ads().visible().banners;
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, AdNetworkId::Fb);
    EXPECT_EQ(banners[0].place, "bottom");
    EXPECT_EQ(banners[0].height, 50);
}

// Each case takes away the network that won the case before, so the next in line has to step in:
// without FB it is Admob, without both it is Vidnet, and with none nothing is shown.
TEST(AdObject, MediationInterstitialTriesFbThenAdmobThenVidnet) {
    struct Case {
        bool admob, fb, vidnet;
        std::string shown;  // "" for none
    };
    const Case cases[] = {
        {true, true, true, "fb interstitial shown"},
        {true, false, true, "admob interstitial shown"},
        {false, false, true, "vidnet video shown video"},
        {false, false, false, ""},
    };
    for (const Case& c : cases) {
        AdsRig rig(fills(c.admob, c.fb, c.vidnet));
        rig.ad_object();
        rig.seconds(1);
        VantorAds::instance->Show_Mediation_Interstatial();
        rig.frames(1);
        // FB and Admob lines end in "shown", but the Vidnet line has the placement after it, so it
        // is counted by its own text. The sum catches a second network showing as well.
        int shown = rig.count(" shown\n") + rig.count("video shown");
        EXPECT_EQ(shown, c.shown.empty() ? 0 : 1) << rig.text();
        if (!c.shown.empty()) {
            EXPECT_EQ(rig.count(c.shown), 1) << rig.text();
        }
        EXPECT_EQ(rig.ads().visible().fullscreen.has_value(), !c.shown.empty());
    }
}

// Both ways of showing clear isLoaded at once and differ only in when the next request goes out.
// The member pointer lets the same steps run for each.
TEST(AdObject, NextFbInterstitialComesAtOnceFromTheFbShowAndASecondLaterFromMediation) {
    struct Case {
        void (AdsManager::*show)();
        double delay;
    };
    const Case cases[] = {{&AdsManager::FB_ShowInterstitial, 0},
                          {&AdsManager::ShowMediationInterstatial, 1}};
    for (const Case& c : cases) {
        AdsRig rig;
        rig.ad_object();
        rig.seconds(1);
        ASSERT_TRUE(rig.manager().isLoaded);
        (rig.manager().*c.show)();
        EXPECT_FALSE(rig.manager().isLoaded);
        EXPECT_EQ(rig.count("fb interstitial shown"), 1);
        // For mediation this stops at 0.95 s, when only the start-up request exists; the 0.1 s
        // step below passes the one-second mark and the count becomes 2. For the direct FB show
        // the second request is already there.
        rig.seconds(c.delay - 0.05);
        EXPECT_EQ(rig.count("fb interstitial request"), c.delay == 0 ? 2 : 1) << c.delay;
        rig.seconds(0.1);
        EXPECT_EQ(rig.count("fb interstitial request"), 2) << c.delay;

        // The shown one closes after the next has loaded; the next stays usable.
        rig.seconds(3);
        EXPECT_EQ(rig.count("info: Interstitial ad did close."), 1) << rig.text();
        EXPECT_TRUE(rig.manager().didClose);
        // The closing of the old ad must not clear the flag that the newly loaded one has set, or
        // the second show below would do nothing.
        ASSERT_TRUE(rig.manager().isLoaded);
        rig.manager().FB_ShowInterstitial();
        EXPECT_EQ(rig.count("fb interstitial shown"), 2) << rig.text();
    }
}

// Only Vidnet has ads here, so the Admob and FB interstitials both fail. The failure arrives about
// half a second after the request and the retry waits five more, which puts the second request
// near 5.5 s: not yet at 5.4 s, but there at 5.6 s.
TEST(AdObject, InterstitialLoadFailuresRetryAfterFiveSecondsOnlyWhileReachable) {
    AdsRig rig(fills(false, false, true));
    rig.ad_object();
    rig.seconds(5.4);
    EXPECT_EQ(rig.count("admob interstitial request"), 1);
    EXPECT_EQ(rig.count("fb interstitial request"), 1);
    EXPECT_EQ(rig.count("info: HandleFailedToReceiveAd event received with message: No fill"), 1);
    EXPECT_EQ(rig.count("info: Interstitial ad failed to load with error: No fill"), 1);
    rig.seconds(0.2);
    EXPECT_EQ(rig.count("admob interstitial request"), 2);
    EXPECT_EQ(rig.count("fb interstitial request"), 2);

    // The internet goes while the retries are on their way: they fail for want of it
    // and no interstitial is asked for again, even once it is back.
    rig.ads().set_online(false);
    rig.seconds(1);
    // The second request was made at about 5.5 s and the connection went at 5.6 s, before its
    // answer was due, so it fails for lack of internet instead of for No fill.
    EXPECT_EQ(rig.count("admob interstitial failed no internet connection"), 1);
    rig.ads().set_online(true);
    // Long enough for several five-second retries, so an unchanged count shows that none was
    // scheduled.
    rig.seconds(30);
    EXPECT_EQ(rig.count("admob interstitial request"), 2) << rig.text();
    EXPECT_EQ(rig.count("fb interstitial request"), 2);
}

TEST(AdObject, OfflineAtStartBothInterstitialsFailOnceAndNeverComeBack) {
    AdSimulationSettings s;
    s.online = false;
    AdsRig rig(s);
    rig.ad_object();
    rig.seconds(1);
    EXPECT_EQ(rig.count("admob interstitial failed no internet connection"), 1);
    EXPECT_EQ(rig.count("fb interstitial failed no internet connection"), 1);
    rig.ads().set_online(true);
    rig.seconds(30);
    // The shorter text matches both networks: one Admob and one FB request, both from start-up.
    EXPECT_EQ(rig.count("interstitial request"), 2) << rig.text();
    VantorAds::instance->Show_Interstatial();  // nothing loaded: nothing happens
    rig.manager().FB_ShowInterstitial();
    rig.frames(1);
    EXPECT_EQ(rig.count("interstitial shown"), 0);
    EXPECT_FALSE(rig.ads().visible().fullscreen);
}

// Only Admob lacks ads, so every rewarded load fails and is retried. Attaching the handlers again
// on each load would make one failure log several times.
TEST(AdObject, RewardedHandlersAreAttachedOnceHoweverOftenTheLoadFails) {
    AdsRig rig(fills(false, true, true));
    rig.ad_object();
    rig.frames(1);
    rig.manager().Load_RewardBasedVideo();
    rig.manager().Load_RewardBasedVideo();
    rig.seconds(17);
    // Requests at 0, 5.5, 11 and 16.5 s (the second call joined the first).
    EXPECT_EQ(rig.count("admob rewarded failed No fill"), 4) << rig.text();
    // One handler line for each of the four failures; handlers attached by both load calls would
    // give eight.
    EXPECT_EQ(rig.count("info: HandleRewardBasedVideoFailedToLoad event received with message: "
                        "No fill"),
              4);
}

// The manager and two panels listen to the one service, so each failure reaches three retry paths.
// If every failure added new retries instead of keeping one per listener, the requests would grow
// with each round.
TEST(AdObject, SharedRewardedServiceRetriesStayBoundedWithManyListeners) {
    AdsRig rig(fills(false, true, true));
    rig.ad_object();
    for (const char* name : {"panel a", "panel b"})
        rig.world->add_script<Vantor_Rewarded_Canvas>(rig.world->create_object(name));
    rig.frames(1);
    rig.manager().Load_RewardBasedVideo();
    rig.seconds(40);
    // Three listeners hear every failure; each keeps one retry, so each 5.5 s round
    // asks at most three times instead of multiplying.
    const int failures = rig.count("admob rewarded failed No fill");
    // At 5.5 s a round, 40 s holds about eight: the last starts near 38.5 s and fails near 39 s.
    // The bounds leave room on both sides for small shifts in timing.
    EXPECT_GE(failures, 6);
    EXPECT_LE(failures, 9) << rig.text();
    EXPECT_LE(rig.count("admob rewarded request"), 3 * failures);
}

// The two amounts check the number format as well: 10 is logged without decimals and 2.5 keeps its
// fraction.
TEST(AdObject, TheManagersRewardedVideoLogsItsRewardAndAsksForTheNext) {
    struct Case {
        double amount;
        std::string type, line;
    };
    const Case cases[] = {{10, "coins", "received for 10 coins"},
                          {2.5, "stars", "received for 2.5 stars"}};
    for (const Case& c : cases) {
        AdSimulationSettings s;
        s.reward = {c.amount, c.type};
        AdsRig rig(s);
        rig.ad_object();
        rig.frames(1);
        rig.manager().Load_RewardBasedVideo();
        rig.seconds(1);
        ASSERT_TRUE(rig.manager().is_reward_loaded());
        VantorAds::instance->Show_Rewarded_Video();
        // No time has passed since the show, so the second request comes from showing the video,
        // not from its closing.
        EXPECT_EQ(rig.count("admob rewarded request"), 2);
        // Long enough for the video to play out, pay its reward and close.
        rig.seconds(5.1);
        EXPECT_EQ(rig.count("info: HandleRewardBasedVideoRewarded event " + c.line + "\n"), 1)
            << rig.text();
        EXPECT_EQ(rig.count("info: HandleRewardBasedVideoClosed event received"), 1);
        // This is the next video, loaded while the first was playing; the close of the first must
        // leave it marked as loaded.
        EXPECT_TRUE(rig.manager().is_reward_loaded());
    }
}

// Runs banners, interstitials and rewarded videos with every trace switched on, then searches the
// whole log for the marker given to the ad object.
TEST(AdObject, NoIdentifierEverReachesTheLog) {
    AdsRig rig;
    rig.log.enable_traces("all");
    rig.ad_object("SECRET-");
    rig.frames(1);
    rig.manager().Load_RewardBasedVideo();
    rig.manager().FB_Banner_Bottom();
    rig.seconds(1);
    VantorAds::instance->Show_Mediation_Interstatial();
    // The waits between shows let one full-screen ad finish before the next is asked for, so that
    // each writes its own lines.
    rig.seconds(3);
    VantorAds::instance->Show_Rewarded_Video();
    rig.seconds(6);
    rig.manager().Show_Vidnet_Video_Ad();
    rig.seconds(6);
    // Guards the check below, which an almost empty log would pass without proving anything.
    EXPECT_GT(rig.count("ads: "), 20);
    EXPECT_EQ(rig.count("SECRET"), 0) << rig.text();
}
