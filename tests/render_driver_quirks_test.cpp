// Drivers that need their drawing finished before a render target changes are
// named by the driver itself; a setting can force the choice either way.

#include <gtest/gtest.h>

#include "backend/sdl/driver_quirks.hpp"
#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

TEST(DriverQuirks, TheSoftwareRendererNeedsNoWaitUnlessTheSettingAsks) {
    RenderFixture f;
    SDL_Renderer* renderer = f.backend.renderer();
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* setting;
        bool finish;
    };
    for (Case c : {Case{nullptr, false}, Case{"1", true}, Case{"0", false}}) {
        if (c.setting)
            setenv("CRUMB_FINISH_BEFORE_TARGET_SWITCH", c.setting, 1);
        else
            unsetenv("CRUMB_FINISH_BEFORE_TARGET_SWITCH");
        sdl::DriverQuirks quirks = sdl::detect_driver_quirks(renderer);
        EXPECT_EQ(quirks.finish_before_target_switch, c.finish) << (c.setting ? c.setting : "-");
        EXPECT_EQ(quirks.gl_renderer, "");
    }
    unsetenv("CRUMB_FINISH_BEFORE_TARGET_SWITCH");
    sdl::finish_drawing(renderer);  // not OpenGL: nothing to wait for, and no crash
}

}  // namespace
}  // namespace crumb::testing
