// The simulated ads as a player sees them in the window: a banner strip at its
// place, and a full-screen video that owns the pointer until it is skipped.

#include <gtest/gtest.h>

#include "backend/ads_sim/simulated_ads.hpp"
#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

void seconds(World& world, double s) {
    const double until = world.time() + s;
    while (world.time() < until - 1e-6) world.step(1.0 / 60);
}

TEST(RenderAds, BannerStripSitsAtItsCornerOfThePicture) {
    RenderFixture f(600, 400);
    auto banner = f.world.ads().admob().create_banner("unit", AdmobSize::Standard,
                                                      AdmobPosition::BottomRight);
    banner->load({});
    seconds(f.world, 1);
    auto frame = f.render();
    ASSERT_TRUE(frame);
    // The strip is light over the black background at the bottom right, and the
    // opposite corner keeps the scene.
    EXPECT_GT(frame->at(590, 395).r, 180) << frame->at(590, 395);
    EXPECT_TRUE(frame->at(10, 395).near(kBlack)) << frame->at(10, 395);
    EXPECT_TRUE(frame->at(590, 5).near(kBlack)) << frame->at(590, 5);
}

TEST(RenderAds, VideoVeilsTheSceneAndItsSkipButtonEndsIt) {
    RenderFixture f(600, 400);
    f.camera().background = {1, 1, 1, 1};
    auto& vidnet = f.world.ads().vidnet();
    vidnet.initialize("game", false);
    seconds(f.world, 1);
    ASSERT_TRUE(vidnet.is_ready());
    std::optional<ShowResult> result;
    vidnet.show("video", 0, [&](ShowResult r) { result = r; });
    seconds(f.world, 0.5);
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_LT(frame->at(5, 200).r, 60) << frame->at(5, 200);  // the white scene is veiled

    // A press on the scene goes nowhere; a press on the skip button skips.
    PointerState press;
    press.position = {300, 200, 0};
    press.pressed = press.held = true;
    EXPECT_TRUE(f.backend.ad_takes_pointer(f.world, press));
    EXPECT_FALSE(press.pressed || press.held);
    seconds(f.world, 0.1);
    EXPECT_FALSE(result);

    PointerState skip;
    skip.position = {530, 400 - 360, 0};  // y up: the button sits near the bottom right
    skip.pressed = skip.held = true;
    EXPECT_TRUE(f.backend.ad_takes_pointer(f.world, skip));
    seconds(f.world, 0.1);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ShowResult::Skipped);

    f.render();
    PointerState after;
    after.pressed = true;
    EXPECT_FALSE(f.backend.ad_takes_pointer(f.world, after));
    EXPECT_TRUE(after.pressed);
}

TEST(RenderAds, ATapOnABannerOrAFullScreenAdIsTheAdsClickNotTheGames) {
    RenderFixture f(600, 400);
    f.log.enable_traces("ads");
    auto banner = f.world.ads().admob().create_banner("unit", AdmobSize::Standard,
                                                      AdmobPosition::BottomRight);
    banner->load({});
    seconds(f.world, 1);
    f.render();

    // Pressed on the strip (y up), held, released: all of it is the banner's.
    PointerState press;
    press.position = {590, 5, 0};
    press.pressed = press.held = true;
    EXPECT_TRUE(f.backend.ad_takes_pointer(f.world, press));
    EXPECT_FALSE(press.pressed || press.held);
    PointerState held = press;
    held.held = true;
    EXPECT_TRUE(f.backend.ad_takes_pointer(f.world, held));
    PointerState up = press;
    up.released = true;
    EXPECT_TRUE(f.backend.ad_takes_pointer(f.world, up));
    EXPECT_FALSE(up.released);
    PointerState elsewhere;
    elsewhere.position = {10, 200, 0};
    elsewhere.pressed = elsewhere.held = true;
    EXPECT_FALSE(f.backend.ad_takes_pointer(f.world, elsewhere));
    EXPECT_TRUE(elsewhere.pressed);
    seconds(f.world, 0.1);
    const std::string text = f.out.str();
    const auto click = text.find("ads: admob banner clicked BottomRight\n");
    EXPECT_NE(click, std::string::npos) << text;
    EXPECT_EQ(text.find("clicked", click + 20), std::string::npos) << "one click only";

    // A full-screen ad: its card clicks, the veil around it does nothing.
    auto ad = f.world.ads().fb().create_interstitial("placement", 0);
    int clicks = 0;
    ad->on(AdEvent::Clicked, 0, [&](const AdNotice&) { ++clicks; });
    ad->load();
    seconds(f.world, 1);
    ASSERT_TRUE(ad->show());
    f.render();
    PointerState veil;
    veil.position = {5, 200, 0};
    veil.pressed = veil.held = true;
    EXPECT_TRUE(f.backend.ad_takes_pointer(f.world, veil));
    seconds(f.world, 0.1);
    EXPECT_EQ(clicks, 0);
    PointerState card;
    card.position = {300, 200, 0};
    card.pressed = card.held = true;
    EXPECT_TRUE(f.backend.ad_takes_pointer(f.world, card));
    EXPECT_EQ(clicks, 0) << "heard only in the next frame";
    seconds(f.world, 0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.ads.visible().fullscreen) << "a click does not close the ad";
}

}  // namespace
}  // namespace crumb::testing
