// Full screen in a real window under a bare X server (scripts/test runs it under
// Xvfb, with no window manager): the X window itself covers the screen, the
// picture is drawn at that size, and leaving gives back the window as it was.

#include <gtest/gtest.h>

#include "render_fixture.hpp"
#include "x_window_size.hpp"

namespace {

// Events for a while, as the game's loop reads them, so SDL hears of the changes.
void settle(crumb::sdl::SdlBackend& backend) {
    for (int i = 0; i < 30; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                backend.refresh_size();
        SDL_Delay(10);
    }
    backend.refresh_size();
}

TEST(DesktopFullScreen, CoversTheScreenWithoutAWindowManagerAndComesBack) {
    if (!crumb::testing::drawing_in_a_window() || !SDL_getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server (scripts/test runs it under Xvfb)";
    crumb::testing::use_offscreen_sdl();
    auto config = crumb::testing::RenderFixture::config(640, 400);
    crumb::sdl::SdlBackend backend(config);
    settle(backend);
    SDL_Rect desktop;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
    ASSERT_GT(desktop.w, 640);

    for (int round = 0; round < 2; ++round) {
        backend.set_fullscreen(true);
        settle(backend);
        EXPECT_TRUE(backend.fullscreen());
        const SDL_Point full = x_window_size(backend.window());
        EXPECT_EQ(full.x, desktop.w) << "round " << round;
        EXPECT_EQ(full.y, desktop.h) << "round " << round;
        EXPECT_EQ(backend.screen_size().x, static_cast<float>(full.x));
        EXPECT_EQ(backend.screen_size().y, static_cast<float>(full.y));

        backend.set_fullscreen(false);
        settle(backend);
        EXPECT_FALSE(backend.fullscreen());
        const SDL_Point back = x_window_size(backend.window());
        EXPECT_EQ(back.x, 640) << "round " << round;
        EXPECT_EQ(back.y, 400) << "round " << round;
        EXPECT_EQ(backend.screen_size().x, 640.0f);
        EXPECT_EQ(backend.screen_size().y, 400.0f);
    }
}

}  // namespace
