// What a driver needs done differently: llvmpipe (OpenGL under Xvfb) has its
// drawing finished before a render target changes, which a setting can force
// either way; every renderer but SDL's software one hands large blocks back.

#include <gtest/gtest.h>

#include "backend/sdl/driver_quirks.hpp"
#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

TEST(DriverQuirks, OnlyLlvmpipeWaitsBeforeATargetSwitchUnlessTheSettingSays) {
    RenderFixture f;
    SDL_Renderer* renderer = f.backend.renderer();
    ASSERT_NE(renderer, nullptr);
    unsetenv("CRUMB_FINISH_BEFORE_TARGET_SWITCH");
    const sdl::DriverQuirks found = sdl::detect_driver_quirks(renderer);
    if (drawing_in_a_window())
        EXPECT_NE(found.gl_renderer, "");  // OpenGL names its driver
    else
        EXPECT_EQ(found.gl_renderer, "");  // the software renderer has none
    // The software renderer's scratch blocks every frame keep the allocator as it is.
    EXPECT_EQ(found.large_blocks_to_system, drawing_in_a_window());
    EXPECT_EQ(found.one_size_for_render_targets, drawing_in_a_window());
    EXPECT_EQ(found.finish_before_target_switch,
              found.gl_renderer.find("llvmpipe") != std::string::npos);

    for (auto [setting, finish] : {std::pair{"1", true}, std::pair{"0", false}}) {
        setenv("CRUMB_FINISH_BEFORE_TARGET_SWITCH", setting, 1);
        EXPECT_EQ(sdl::detect_driver_quirks(renderer).finish_before_target_switch, finish)
            << setting;
    }
    unsetenv("CRUMB_FINISH_BEFORE_TARGET_SWITCH");
    sdl::finish_drawing(renderer);  // waits on OpenGL, does nothing elsewhere
}

}  // namespace
}  // namespace crumb::testing
