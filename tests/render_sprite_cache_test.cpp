// Pictures are rasterised at the size they are drawn at, so they stay crisp in
// any window, are made once per size step, and are made anew after a resize.

#include <gtest/gtest.h>

#include <fstream>

#include "backend/sdl/picture_raster.hpp"
#include "backend/sdl/sprite_cache.hpp"
#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

int raster_width(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return w;
}

TEST(SpriteCache, TheRasterIsAtLeastTheDrawnSizeAndAtMostOneStepMore) {
    RenderFixture f;
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    Sprite square = f.picture("square");
    for (float drawn : {3.0f, 20.0f, 75.0f, 333.0f, 1500.0f}) {
        int w = raster_width(cache.get(square, drawn, drawn));
        EXPECT_GE(w, drawn) << drawn;
        EXPECT_LE(w, std::ceil(drawn * 1.123f) + 1) << drawn;
    }
}

TEST(SpriteCache, SmallChangesOfSizeReuseTheRaster) {
    RenderFixture f;
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    Sprite square = f.picture("square");
    // A button pulsing between 100 % and 104 % of 100 pixels makes at most two rasters.
    for (int i = 0; i < 50; ++i) {
        float s = 100 * (1 + 0.04f * static_cast<float>(i % 10) / 9);
        cache.get(square, s, s);
    }
    EXPECT_LE(cache.rasterised(), 2u);
    EXPECT_LE(cache.rasters(), 2u);
}

TEST(SpriteCache, AMissingPictureIsReportedOnceAndDrawsNothing) {
    RenderFixture f;
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    std::vector<std::string> warnings;
    cache.set_warning_hook([&](const std::string& w) { warnings.push_back(w); });
    Sprite gone{"gone", "/nonexistent/gone.svg", 1, 1};
    EXPECT_EQ(cache.get(gone, 50, 50), nullptr);
    EXPECT_EQ(cache.get(gone, 80, 80), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("gone"), std::string::npos);
}

TEST(SpriteCache, AResizedWindowRasterisesItsPicturesAgainAtTheNewSize) {
    RenderFixture f(300, 200);
    Sprite square = f.picture("square");
    f.sprite("square", square, {0, 0, 0}, Color::white());
    f.render();
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    const unsigned long before = cache.rasterised();
    EXPECT_EQ(before, 1u);

    SDL_SetWindowSize(f.backend.window(), 600, 400);
    SDL_PumpEvents();
    ASSERT_TRUE(f.backend.refresh_size());
    EXPECT_EQ(f.backend.screen_size().x, 600);
    EXPECT_EQ(cache.rasters(), 0u);  // the old sizes are dropped
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 600);
    EXPECT_EQ(cache.rasterised(), before + 1);
    // One world unit is now 40 pixels: the square covers 40 of them, crisp at its edge.
    auto [x, y] = f.pixel_of({0, 0, 0});
    EXPECT_EQ(frame->at(x + 18, y), kWhite);
    EXPECT_EQ(frame->at(x + 22, y), kBlack);
}

TEST(SpriteCache, GatheredPicturesAreMadeTogetherOnceAndAMissingOneIsReportedOnce) {
    RenderFixture f;
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    std::vector<std::string> warnings;
    cache.set_warning_hook([&](const std::string& w) { warnings.push_back(w); });
    Sprite square = f.picture("square");
    Sprite disc = f.picture("disc");
    Sprite gone{"gone", "/nonexistent/gone.svg", 1, 1};
    cache.set_gathering(true);
    EXPECT_EQ(cache.get(square, 40, 40), nullptr);  // noted, not made yet
    EXPECT_EQ(cache.get(square, 41, 41), nullptr);  // the same step: noted once
    EXPECT_EQ(cache.get(square, 40, 40, true), nullptr);
    EXPECT_EQ(cache.get(disc, 90, 90), nullptr);
    EXPECT_EQ(cache.get(gone, 50, 50), nullptr);
    cache.set_gathering(false);
    EXPECT_EQ(cache.rasterise_gathered(), 4u);
    EXPECT_EQ(cache.rasterised(), 3u);
    EXPECT_EQ(cache.rasterise_gathered(), 0u);
    EXPECT_GE(raster_width(cache.get(square, 40, 40)), 40);
    EXPECT_NE(cache.get(square, 40, 40, true), cache.get(square, 40, 40));
    EXPECT_GE(raster_width(cache.get(disc, 90, 90)), 90);
    EXPECT_EQ(cache.get(gone, 50, 50), nullptr);
    EXPECT_EQ(cache.rasterised(), 3u);  // nothing made twice
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(SpriteCache, LeavingAPictureBehindFreesItButKeepsWhatTheFrameUses) {
    RenderFixture f;
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    Sprite square = f.picture("square");
    Sprite disc = f.picture("disc");
    cache.get(square, 40, 40);
    cache.get(disc, 40, 40);
    cache.end_frame();
    cache.get(disc, 40, 40);  // the next frame shows only the disc
    const std::size_t disc_bytes = cache.bytes() / 2;
    cache.release_unused();
    EXPECT_EQ(cache.rasters(), 1u);
    EXPECT_EQ(cache.bytes(), disc_bytes);
    const unsigned long made = cache.rasterised();
    cache.get(disc, 40, 40);
    EXPECT_EQ(cache.rasterised(), made);
}

TEST(SpriteCache, SizesAPictureHasGrownOutOfGoButAPictureOffScreenKeepsItsRaster) {
    RenderFixture f;
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    Sprite dab = f.picture("disc");
    Sprite hint = f.picture("square");
    // A paint dab grows from 10 to 160 pixels; a hint picture shows, then hides.
    for (float side = 10; side <= 160; side *= 1.25f) {
        cache.get(dab, side, side);
        cache.get(hint, 40, 40);
        cache.end_frame();
    }
    const std::size_t made_while_growing = cache.rasters();
    for (unsigned long i = 0; i <= sdl::SpriteCache::kOutgrownFrames + 30; ++i) {
        cache.get(dab, 160, 160);
        cache.end_frame();
    }
    EXPECT_GT(made_while_growing, 4u);
    EXPECT_EQ(cache.rasters(), 2u);  // the dab's last size and the hint's one
    const unsigned long made = cache.rasterised();
    cache.get(dab, 160, 160);
    cache.get(hint, 40, 40);
    EXPECT_EQ(cache.rasterised(), made);
    cache.get(dab, 10, 10);
    EXPECT_EQ(cache.rasterised(), made + 1);
}

TEST(SpriteCache, StaysWithinItsBudgetButNeverFreesWhatTheLastFramesDrew) {
    RenderFixture f;
    constexpr std::size_t kBudget = 200 * 1024;  // about three 128-pixel rasters
    sdl::SpriteCache cache(f.backend.renderer(), kBudget);
    std::vector<Sprite> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back(f.picture("square" + std::to_string(i)));
    // A picture book: each page shows once, then is hidden for good.
    for (const Sprite& page : pictures) {
        SDL_Texture* shown = cache.get(page, 128, 128);
        cache.end_frame();
        EXPECT_LE(cache.bytes(), kBudget + 128 * 128 * 4);
        // The page drawn just now is still there in the next frame.
        EXPECT_EQ(cache.get(page, 128, 128), shown);
        cache.end_frame();
    }
    EXPECT_LT(cache.rasters(), pictures.size());
}

// A picture with a gradient, a curve and straight edges crossing any band's edge.
// (No long slanted edge: the rasteriser steps along one in fixed point, so made
// whole it drifts by a pixel or two where bands, each starting exact, do not.)
Sprite busy_picture(RenderFixture& f, float width = 3, float height = 2) {
    const std::string file = (f.dir / "busy.svg").string();
    std::ofstream(file)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" "
           "viewBox=\"10 -20 300 200\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" "
           "x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#ff8800\"/><stop offset=\"1\" "
           "stop-color=\"#0044ff\"/></linearGradient></defs>"
           "<rect x=\"10\" y=\"-20\" width=\"300\" height=\"200\" fill=\"url(#g)\"/>"
           "<circle cx=\"150\" cy=\"80\" r=\"77.3\" fill=\"#ffffff\" fill-opacity=\"0.6\"/>"
           "<rect x=\"40.3\" y=\"60.7\" width=\"200\" height=\"33.3\" fill=\"#000000\"/></svg>";
    return Sprite{"busy", file, width, height};
}

TEST(SpriteCache, APictureMadeInBandsIsThePictureMadeWhole) {
    RenderFixture f;
    Sprite busy = busy_picture(f);
    const sdl::PictureText text = sdl::read_picture(busy.path);
    ASSERT_TRUE(text.problem.empty()) << text.problem;
    for (picture::RasterSize size :
         {picture::RasterSize{301, 201}, picture::RasterSize{997, 640}}) {
        sdl::SurfacePtr whole = sdl::rasterise_picture(text.text, size);
        ASSERT_TRUE(whole);
        for (int rows : {1, 7, 64, 5000}) {
            sdl::BandedRaster bands(text.text, size);
            while (!bands.done()) ASSERT_TRUE(bands.next_band(rows));
            sdl::SurfacePtr made = bands.take();
            ASSERT_TRUE(made);
            ASSERT_EQ(made->w, whole->w);
            ASSERT_EQ(made->h, whole->h);
            // Compared premultiplied: the colour of a clear pixel is only the rasteriser's
            // guess from its neighbours (so that edges are not dark when filtered).
            int worst = 0;
            for (int y = 0; y < made->h; ++y) {
                const auto* a = static_cast<const Uint8*>(made->pixels) + y * made->pitch;
                const auto* b = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
                for (int x = 0; x < made->w * 4; x += 4)
                    for (int c = 0; c < 4; ++c) {
                        const int pa = c == 3 ? a[x + 3] : a[x + c] * a[x + 3] / 255;
                        const int pb = c == 3 ? b[x + 3] : b[x + c] * b[x + 3] / 255;
                        worst = std::max(worst, std::abs(pa - pb));
                    }
            }
            // A curve's edge pixels may differ by a few levels: its points are
            // rounded differently when the picture is moved up by a band.
            EXPECT_LE(worst, 8) << size.w << "x" << size.h << " in bands of " << rows;
        }
    }
}

TEST(SpriteCache, ALargePictureMadeAheadTakesSeveralFramesAndAnotherSizeStandsInMeanwhile) {
    RenderFixture f;
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    Sprite busy = busy_picture(f);
    SDL_Texture* small = cache.get(busy, 150, 100);  // drawn small before
    ASSERT_NE(small, nullptr);
    cache.set_gathering(true);
    EXPECT_EQ(cache.get(busy, 1200, 800), nullptr);
    cache.set_gathering(false);
    cache.keep_gathered_for_later();
    int frames = 0;
    while (cache.waiting_ahead() > 0 && frames < 1000) {
        EXPECT_EQ(cache.get(busy, 1200, 800), small) << "frame " << frames;
        cache.rasterise_ahead(0.01);  // a band a frame
        ++frames;
    }
    EXPECT_GE(frames, 4);  // a quarter of it or less in any frame
    SDL_Texture* big = cache.get(busy, 1200, 800);
    EXPECT_NE(big, small);
    EXPECT_GE(raster_width(big), 1200);
}

TEST(SpriteCache, TheVeryFirstFrameDrawsALargePictureCoarseThenAtItsOwnSize) {
    RenderFixture f(900, 600);
    Sprite busy = busy_picture(f, 15, 10);  // the whole window: 60 pixels a unit
    Sprite square = f.picture("square");
    f.sprite("backdrop", busy, {0, 0, 1}, Color::white());
    f.sprite("small", square, {0, 0, 0}, Color::white());
    sdl::SpriteCache& cache = f.backend.scene_renderer().sprites();
    f.render();
    // 900 x 600 pixels of backdrop: made at half that for the first frame; the small
    // square at its own size.
    EXPECT_EQ(cache.rasterised(), 2u);
    EXPECT_GT(cache.waiting_ahead(), 0u);
    for (int i = 0; i < 200 && cache.waiting_ahead() > 0; ++i) f.render();
    EXPECT_EQ(cache.waiting_ahead(), 0u);
    EXPECT_EQ(cache.rasterised(), 3u);
    // A later scene's large pictures are made whole in its first frame, as before.
    sdl::SpriteCache& same = f.backend.scene_renderer().sprites();
    same.set_gathering(true);
    same.get(busy, 1800, 1200);
    same.set_gathering(false);
    same.rasterise_gathered();
    EXPECT_GE(raster_width(same.get(busy, 1800, 1200)), 1800);
}

}  // namespace
}  // namespace crumb::testing
