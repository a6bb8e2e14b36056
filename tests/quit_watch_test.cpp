// SIGTERM in the window: heard by the loop at its next frame; a frame stuck past
// the grace cannot keep the process alive, and one line says where it is stuck.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "app/desktop/quit_watch.hpp"
#include "engine/log/frame_watch.hpp"

namespace crumb {
namespace {

TEST(QuitWatch, TheLoopHearsTheSignalAtItsNextFrame) {
    QuitWatch watch;
    EXPECT_FALSE(watch.requested());
    std::raise(SIGTERM);
    EXPECT_TRUE(watch.requested());
    // The loop quits at once, well inside the grace: the process lives on.
}

TEST(QuitWatchDeathTest, AStuckFrameEndsTheProcessSayingWhere) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int sig : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                QuitWatch watch;
                frame_watch::at("drawing");
                frame_watch::detail("rasterising picture", "cake");
                std::raise(sig);
                // A frame that never ends: only the watchdog can end this.
                for (int i = 0; i < 300; ++i) ::usleep(100000);
                std::exit(0);
            },
            ::testing::ExitedWithCode(128 + sig),
            "crumb: SIG(TERM|INT): quitting now; the frame has been stuck in drawing "
            "\\(rasterising picture \"cake\"\\) for [0-9.]+ s");
    }
}

}  // namespace
}  // namespace crumb
