// The sanitizer build's window ends with exit 0: what the leak checker finds
// inside system libraries is suppressed (scripts/lsan.supp, which the scripts
// use), while a leak of the game's own would still fail the run. Needs a display:
// scripts/test runs it under Xvfb.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SanitizerWindow, TheWindowEndsWithExitZero) {
#ifndef CRUMB_SANITIZER_BUILD
    GTEST_SKIP() << "only the sanitizer build checks for leaks";
#endif
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (scripts/test runs this under Xvfb)";
    const fs::path prefs =
        fs::temp_directory_path() / ("crumb-sanitizer-window-" + std::to_string(::getpid()));
    const std::string cmd = std::string("LSAN_OPTIONS=suppressions=") + CRUMB_LSAN_SUPPRESSIONS +
                            ":print_suppressions=0 ASAN_OPTIONS=detect_leaks=1 " + CRUMB_BINARY +
                            " --seconds 0.5 --size 300x200 --prefs '" + prefs.string() +
                            "' 2>&1 </dev/null";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int raw = ::pclose(p);
    fs::remove(prefs);
    fs::remove(prefs.string() + ".lock");
    ASSERT_TRUE(WIFEXITED(raw)) << out;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << out;
    EXPECT_EQ(out.find("LeakSanitizer"), std::string::npos) << out;
}

}  // namespace
