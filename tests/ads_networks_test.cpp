// The simulated ad networks: when and in which order their answers reach the game,
// that nothing reaches a script that has gone, what a failure says, what the player
// sees, Vidnet's placements, and the settings that shape it all.

#include <gtest/gtest.h>

#include <map>

#include "ads_rig.hpp"

using namespace crumb;
using crumb::testing::AdsRig;

namespace {

// Records what it hears, with the time, and marks each of its updates.
class AdProbe : public ScriptOf<AdProbe> {
public:
    static constexpr const char* kClassName = "AdProbe";
    static void describe(ScriptTable<AdProbe>&) {}
    void update() override {
        if (mark_updates) heard.push_back("update@" + std::to_string(ctx().time()));
    }
    AdHandler note(const std::string& what) {
        return [this, what](const AdNotice& n) {
            heard.push_back(what + "@" + std::to_string(ctx().time()) +
                            (n.message.empty() ? "" : " " + n.message));
        };
    }
    bool mark_updates = false;
    std::vector<std::string> heard;
};

// The world owns the script. The reference is good only until the probe or its object is
// destroyed, so tests that destroy a probe record elsewhere.
AdProbe& probe(AdsRig& rig, const std::string& name = "probe") {
    return *rig.world->add_script<AdProbe>(rig.world->create_object(name));
}

// Must format exactly as AdProbe does, because the tests compare whole strings. Six decimals also
// hide the rounding difference between a clock that adds up frames and a time worked out as t0 +
// 12.0 / 60.
std::string at(double t) {
    return "@" + std::to_string(t);
}

}  // namespace

TEST(AdNetworks, AnswersArriveAtTheStartOfAFrameInTheOrderTheyHappened) {
    // The latencies run against the order of the requests: AdMob is asked first but answers after
    // 0.3 s, FB is asked second and answers after 0.2 s. Answers delivered in request order would
    // fail the test.
    AdSimulationSettings s;
    s.admob.latency = 0.3;
    s.fb.latency = 0.2;
    AdsRig rig(s);
    AdProbe& p = probe(rig);
    rig.frames(1);
    p.mark_updates = true;
    const double t0 = rig.world->time();
    auto admob = rig.ads().admob().create_interstitial("x");
    admob->on(AdEvent::Loaded, p.id(), p.note("admob"));
    admob->load({});
    auto fb = rig.ads().fb().create_interstitial("x", p.id());
    fb->on(AdEvent::Loaded, p.id(), p.note("fb"));
    fb->load();

    // 0.35 s is 21 frames of 1/60 s, enough to pass both the 12th frame (0.2 s) and the 18th (0.3
    // s).
    rig.seconds(0.35);
    // Each answer comes in the first frame at or after its time, before any update.
    const double fb_frame = t0 + 12.0 / 60, admob_frame = t0 + 18.0 / 60;
    // Gives the size of the list for an entry that is missing, which is why the two assertions
    // below compare with the size before any order is checked.
    auto pos = [&](const std::string& entry) {
        return std::find(p.heard.begin(), p.heard.end(), entry) - p.heard.begin();
    };
    ASSERT_LT(pos("fb" + at(fb_frame)), static_cast<long>(p.heard.size())) << rig.text();
    ASSERT_LT(pos("admob" + at(admob_frame)), static_cast<long>(p.heard.size())) << rig.text();
    EXPECT_LT(pos("fb" + at(fb_frame)), pos("update" + at(fb_frame)));
    EXPECT_LT(pos("admob" + at(admob_frame)), pos("update" + at(admob_frame)));
    // The FB answer directly follows the update of the frame before, so it came neither a frame
    // early nor after anything else in its own frame.
    EXPECT_EQ(pos("update" + at(fb_frame - 1.0 / 60)) + 1, pos("fb" + at(fb_frame)));
    EXPECT_LT(rig.text().find("fb interstitial loaded"),
              rig.text().find("admob interstitial loaded"));
}

TEST(AdNetworks, WhatAnAnswerAsksForIsAnsweredInALaterFrame) {
    AdSimulationSettings s;
    s.fb.latency = 0;
    AdsRig rig(s);
    AdProbe& p = probe(rig);
    rig.frames(1);
    // With no latency, a reload from inside a failure would otherwise never let the frame end.
    auto ad = rig.ads().fb().create_interstitial("x", p.id());
    // The handler captures the ad by reference and loads it again from inside its own answer, so
    // the ad has to live until the last frame has run.
    ad->on(AdEvent::Loaded, p.id(), [&](const AdNotice&) {
        p.heard.push_back("loaded" + at(rig.world->time()));
        ad->load();
    });
    ad->load();
    rig.frames(3);
    // The first frame has already taken the clock to 1/60, so the three frames that follow are at
    // 2/60, 3/60 and 4/60, and each may hold one answer only.
    EXPECT_EQ(p.heard, (std::vector<std::string>{"loaded" + at(2.0 / 60), "loaded" + at(3.0 / 60),
                                                 "loaded" + at(4.0 / 60)}));
}

TEST(AdNetworks, NothingReachesAScriptThatHasGone) {
    AdsRig rig;
    AdProbe& gone_before = probe(rig, "gone before");
    AdProbe& first = probe(rig, "first");
    AdProbe& gone_meanwhile = probe(rig, "gone meanwhile");
    // Started here so that a rewardedVideo is ready by the time the viewer at the end of the test
    // asks for one.
    rig.ads().vidnet().initialize("x", false);
    rig.frames(1);
    std::vector<std::string> heard;  // outside the probes, which are freed when they go
    auto note = [&](const std::string& what) {
        return [&heard, what](const AdNotice&) { heard.push_back(what); };
    };

    // Two answers due in the same frame: the first hearer removes the third probe,
    // which the engine takes away only at the end of the frame.
    auto a = rig.ads().admob().create_interstitial("x");
    // Both ads have the same latency and are loaded in the same frame, a before b, so a's hearers
    // run while b's answer is still to be delivered.
    auto b = rig.ads().admob().create_interstitial("x");
    a->on(AdEvent::Loaded, gone_before.id(), note("gone before"));
    a->on(AdEvent::Loaded, first.id(), [&](const AdNotice&) {
        heard.push_back("first");
        // The cast picks out the component rather than its object. The third probe is still in the
        // world when b's answer is delivered, so being marked as destroyed must be enough to
        // silence it.
        rig.world->destroy(static_cast<Component&>(gone_meanwhile));
    });
    b->on(AdEvent::Loaded, gone_meanwhile.id(), note("gone meanwhile"));
    a->load({});
    b->load({});
    // Registered with a probe, an FB video goes when the probe goes.
    auto video = rig.ads().fb().create_rewarded_video("x", gone_before.id());
    video->load();
    // Goes while both its AdMob answer and its FB video are still pending, unlike the third probe,
    // which goes during delivery.
    rig.world->destroy(gone_before.game_object());
    rig.seconds(1);

    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_EQ(rig.count("fb rewarded released"), 1) << rig.text();
    // The test still holds the video after its release, and asking it must simply give false.
    EXPECT_FALSE(video->is_loaded());

    // A video result waiting for its owner is dropped with the owner.
    AdProbe& viewer = probe(rig, "viewer");
    rig.ads().vidnet().show("rewardedVideo", viewer.id(),
                            [&](ShowResult) { heard.push_back("viewer"); });
    // One frame lets the video begin, so the owner goes in the middle of it and not before the
    // show.
    rig.frames(1);
    rig.world->destroy(viewer.game_object());
    rig.seconds(6);
    // The video still runs its 5 s and is logged as finished. That shows the callback was dropped,
    // and that the silence does not come from a video that never ended.
    EXPECT_EQ(rig.count("vidnet video finished rewardedVideo"), 1) << rig.text();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

TEST(AdNetworks, FailuresNameTheirCause) {
    struct Case {
        bool online;
        bool fill;
        std::string error;
        std::string said;
    };
    // The first two rows show that the configured error text is passed on as it is. In the third
    // the network could fill the request, but being offline decides the outcome and replaces the
    // configured text.
    const Case cases[] = {
        {true, false, "No fill", "No fill"},
        {true, false, "Internal error", "Internal error"},
        {false, true, "No fill", "no internet connection"},
    };
    for (const Case& c : cases) {
        AdSimulationSettings s;
        s.online = c.online;
        s.admob.fill = c.fill;
        s.admob.error = c.error;
        AdsRig rig(s);
        AdProbe& p = probe(rig);
        rig.frames(1);
        auto ad = rig.ads().admob().create_interstitial("x");
        ad->on(AdEvent::FailedToLoad, p.id(), p.note("failed"));
        ad->load({});
        rig.seconds(1);
        // Has to stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(p.heard.size(), 1u) << c.said;
        EXPECT_NE(p.heard[0].find(" " + c.said), std::string::npos) << p.heard[0];
        // The newline at the end pins the whole line, so a longer message that merely starts with
        // the cause would not count.
        EXPECT_EQ(rig.count("ads: admob interstitial failed " + c.said + "\n"), 1) << rig.text();
        EXPECT_FALSE(ad->is_loaded());
    }
}

TEST(AdNetworks, ShownAdsAreWhatThePlayerSees) {
    AdsRig rig;
    AdProbe& p = probe(rig);
    rig.frames(1);
    auto banner =
        rig.ads().admob().create_banner("x", AdmobSize::Standard, AdmobPosition::BottomRight);
    banner->load({});
    // A load alone puts nothing on screen; the banner appears with its answer, without a call to
    // show.
    EXPECT_TRUE(rig.ads().visible().banners.empty());
    rig.seconds(0.6);
    VisibleAds v = rig.ads().visible();
    ASSERT_EQ(v.banners.size(), 1u);
    EXPECT_EQ(v.banners[0].place, "BottomRight");
    EXPECT_FALSE(v.banners[0].top);
    // 1 stands for the right edge here, matching the BottomRight the banner was created with.
    EXPECT_EQ(v.banners[0].horizontal, 1);
    EXPECT_FALSE(v.banners[0].full_width);
    banner->hide();
    // Hiding works at once, with no frame in between, whereas the close events further down wait
    // for the next frame.
    EXPECT_TRUE(rig.ads().visible().banners.empty());

    // An interstitial closes by itself after 2 s, or when the player closes it.
    auto ad = rig.ads().admob().create_interstitial("x");
    ad->on(AdEvent::Closed, p.id(), p.note("closed"));
    ad->load({});
    rig.seconds(0.6);
    ad->show();
    ASSERT_TRUE(rig.ads().visible().fullscreen);
    EXPECT_FALSE(rig.ads().visible().fullscreen->video);
    // 1.95 s and then 0.1 s more put the checks at 1.95 s and 2.05 s, on either side of the 2 s
    // closing time.
    rig.seconds(1.95);
    EXPECT_TRUE(p.heard.empty());
    rig.seconds(0.1);
    EXPECT_EQ(p.heard.size(), 1u);
    EXPECT_FALSE(rig.ads().visible().fullscreen);

    ad->load({});
    rig.seconds(0.6);
    ad->show();
    rig.seconds(0.5);
    // Returns true only when there was an ad to close, so the second call, after the ad has gone,
    // gives false.
    EXPECT_TRUE(rig.ads().close_fullscreen());
    EXPECT_EQ(p.heard.size(), 1u);  // the press reaches the game in the next frame
    rig.frames(1);
    EXPECT_EQ(p.heard.size(), 2u);
    EXPECT_FALSE(rig.ads().close_fullscreen());

    // A video counts down; the skip button ends it as skipped.
    auto& service = rig.ads().admob().rewarded_video();
    service.on(AdEvent::Rewarded, p.id(), p.note("rewarded"));
    service.load({}, "x");
    rig.seconds(0.6);
    service.show();
    rig.seconds(2);
    ASSERT_TRUE(rig.ads().visible().fullscreen);
    EXPECT_TRUE(rig.ads().visible().fullscreen->video);
    // A 5 s video after 2 s has 3 s left. The tolerance of 0.02 is just over one frame of 1/60 s.
    EXPECT_NEAR(rig.ads().visible().fullscreen->seconds_left, 3, 0.02);
    // One full-screen ad at a time.
    ad->load({});
    // The interstitial may load while the video plays; only its show is refused, and the refusal
    // is logged with its reason.
    rig.seconds(0.6);
    ad->show();
    EXPECT_EQ(rig.count("admob interstitial failed another ad is showing"), 1);
    EXPECT_TRUE(rig.ads().skip_video());
    rig.frames(1);
    EXPECT_EQ(rig.count("admob rewarded skipped"), 1);
    EXPECT_EQ(rig.count("rewarded@"), 0);
    EXPECT_FALSE(rig.ads().visible().fullscreen);
}

TEST(AdNetworks, VidnetPlacementsComeAndGoWithTheirVideos) {
    AdSimulationSettings s;
    s.online = false;
    AdsRig rig(s);
    VidnetNetwork& vidnet = rig.ads().vidnet();
    EXPECT_FALSE(vidnet.is_ready("rewardedVideo"));
    vidnet.initialize("x", false);
    rig.seconds(1);
    EXPECT_FALSE(vidnet.is_ready()) << "offline";
    // One failure line after a whole second: the request is not repeated in a loop while the game
    // is offline.
    EXPECT_EQ(rig.count("vidnet video failed no internet connection"), 1) << rig.text();
    // Going online is enough to start a new request; the test does not initialize Vidnet again.
    // The checks at 0.45 s and 0.55 s enclose the default latency of half a second.
    rig.ads().set_online(true);
    rig.seconds(0.45);
    EXPECT_FALSE(vidnet.is_ready());
    rig.seconds(0.1);
    EXPECT_TRUE(vidnet.is_ready());
    EXPECT_TRUE(vidnet.is_ready("rewardedVideo"));

    std::vector<ShowResult> results;
    // Owner 0 ties the callback to no script, so it is still called when the video ends. It may
    // only capture things that outlive the rig's frames, as the results list does.
    vidnet.show("rewardedVideo", 0, [&](ShowResult r) { results.push_back(r); });
    // Showing uses up the placement's video at once, while "video" has one of its own and stays
    // ready.
    EXPECT_FALSE(vidnet.is_ready("rewardedVideo"));
    EXPECT_TRUE(vidnet.is_ready("video"));
    EXPECT_FALSE(vidnet.placement_content("rewardedVideo").showable_ad);
    rig.seconds(4.9);
    EXPECT_TRUE(results.empty());
    rig.seconds(0.2);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(vidnet.is_ready("rewardedVideo")) << "the next video is on its way";
    // The next request goes out when the video ends at 5 s and is answered at 5.5 s, so the
    // placement is empty at 5.1 s and ready again at 5.6 s.
    rig.seconds(0.5);
    EXPECT_TRUE(vidnet.is_ready("rewardedVideo"));

    // A placement that is not ready, or a show while another plays, fails in the next frame.
    vidnet.show("rewardedVideo", 0, nullptr);
    vidnet.show("rewardedVideo", 0, [&](ShowResult r) { results.push_back(r); });
    vidnet.show("video", 0, [&](ShowResult r) { results.push_back(r); });
    // Still only the earlier result: show never calls back from inside itself, even when it can
    // tell at once that it fails.
    EXPECT_EQ(results.size(), 1u);
    rig.frames(1);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Failed,
                                                ShowResult::Failed}));
    EXPECT_EQ(rig.count("vidnet video failed rewardedVideo not ready"), 1) << rig.text();
    EXPECT_EQ(rig.count("vidnet video failed video another ad is showing"), 1) << rig.text();
}

TEST(AdNetworks, ShowResultsFollowTheSettingsPerNetwork) {
    struct Case {
        ShowResult setting;
        std::string line;
        bool shown;
    };
    const Case cases[] = {{ShowResult::Finished, "vidnet video finished rewardedVideo", true},
                          {ShowResult::Skipped, "vidnet video skipped rewardedVideo", true},
                          {ShowResult::Failed, "vidnet video failed rewardedVideo No fill", false}};
    for (const Case& c : cases) {
        AdSimulationSettings s;
        s.vidnet.result = c.setting;
        s.admob.result = ShowResult::Failed;  // other networks' settings change nothing here
        AdsRig rig(s);
        rig.ads().vidnet().initialize("x", false);
        rig.seconds(1);
        std::vector<ShowResult> results;
        rig.ads().vidnet().show("rewardedVideo", 0, [&](ShowResult r) { results.push_back(r); });
        // Checked straight after the call: a video that will be finished or skipped takes the
        // screen immediately, one set to fail never does.
        EXPECT_EQ(rig.ads().visible().fullscreen.has_value(), c.shown) << c.line;
        rig.seconds(5.1);
        EXPECT_EQ(results, std::vector<ShowResult>{c.setting}) << c.line;
        EXPECT_EQ(rig.count(c.line), 1) << rig.text();
    }
}

TEST(AdSettings, FillListsAndTheSettingsFile) {
    struct FillCase {
        std::string list;
        bool good;
        bool admob, fb, vidnet;
    };
    // A network the list leaves out keeps its fill. A wrong value, an unknown network and an entry
    // without a value each spoil the whole list: in the last row admob=0 is good by itself and is
    // still not applied.
    const FillCase fill_cases[] = {
        {"admob=1,fb=0,vidnet=1", true, true, false, true},
        {"fb=0", true, true, false, true},
        {"vidnet=off,admob=false", true, false, true, false},
        {"fb=2", false, true, true, true},
        {"unity=1", false, true, true, true},
        {"admob=0,fb", false, true, true, true},  // nothing changes on a bad list
    };
    for (const FillCase& c : fill_cases) {
        AdSimulationSettings s;
        // The return value is the complaint, so an empty one means the list was accepted.
        EXPECT_EQ(apply_fill_list(c.list, s).empty(), c.good) << c.list;
        EXPECT_EQ(s.admob.fill, c.admob) << c.list;
        EXPECT_EQ(s.fb.fill, c.fb) << c.list;
        EXPECT_EQ(s.vidnet.fill, c.vidnet) << c.list;
    }

    // The transparent comparison lets the lookup below search by string_view without building a
    // string. The entries mix general keys with keys for one network to show which of them wins.
    std::map<std::string, std::string, std::less<>> file = {
        {"ads.online", "0"},
        {"ads.latency", "2"},
        {"ads.fb.latency", "0.25"},
        {"ads.result", "skipped"},
        {"ads.admob.result", "failed"},
        {"ads.vidnet.error", "Placement missing"},
        {"ads.video_seconds", "soon"},
        {"ads.fill", "fb=0"},
    };
    std::ostringstream out;
    StreamLog log(out);
    AdSimulationSettings s = read_ad_settings(
        [&](std::string_view k) {
            auto it = file.find(k);
            return it == file.end() ? std::string() : it->second;
        },
        log);
    EXPECT_FALSE(s.online);
    EXPECT_EQ(s.admob.latency, 2);
    // The key for one network beats the general one: FB gets 0.25 while AdMob, which has none,
    // takes the general 2. The results below follow the same rule.
    EXPECT_EQ(s.fb.latency, 0.25);
    EXPECT_EQ(s.vidnet.result, ShowResult::Skipped);
    EXPECT_EQ(s.admob.result, ShowResult::Failed);
    EXPECT_EQ(s.vidnet.error, "Placement missing");
    EXPECT_FALSE(s.fb.fill);
    EXPECT_TRUE(s.admob.fill);
    EXPECT_EQ(s.video_seconds, 5) << "an unreadable value keeps the default";
    // The warning quotes both key and value, so a typing mistake can be found in the file.
    EXPECT_NE(out.str().find("warning: settings: \"ads.video_seconds\" = \"soon\""),
              std::string::npos)
        << out.str();
}
