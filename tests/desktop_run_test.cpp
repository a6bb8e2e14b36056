// The crumb binary drawing frames: offscreen with --headless --render, and in its
// real window loop on SDL's offscreen video driver. Pictures land where asked.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

namespace fs = std::filesystem;

struct Result {
    // Outside the 0 to 255 a normal exit can give, so a command ended by a signal matches none of
    // the statuses the tests expect.
    int status = -1;
    std::string out;
};

// Each test runs the binary as a separate process through crumb() and then judges it from outside:
// by its exit status, its printed text and the pictures left in a folder that goes away with the
// test.
struct DesktopRun : ::testing::Test {
    DesktopRun() {
        use_offscreen_sdl();
        // The process id and the test's name together keep runs apart, so tests running side by
        // side share neither preferences nor pictures.
        dir = fs::temp_directory_path() /
              ("crumb-desktop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Read again at each crumb() call, so a test can point it elsewhere before its first run.
        shots = dir;
    }
    ~DesktopRun() override { fs::remove_all(dir); }

    Result crumb(const std::string& args) {
        // The paths put in here are quoted to stay one shell word, while args goes in as it stands
        // and the shell splits it. Error output joins the normal output, so out also holds the
        // reason for a refusal, and the empty input keeps a run from waiting for a key.
        std::string cmd = std::string(CRUMB_BINARY) + " --prefs '" + (dir / "prefs.json").string() +
                          "' --shots '" + shots.string() + "' --size 300x200 " + args +
                          " 2>&1 </dev/null";
        Result r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        // Closed only after the reads reach the end of the output: a child with more to say than
        // the pipe holds would block on writing while pclose waited for it to exit.
        int raw = pclose(p);
        // pclose returns a packed wait status, so an exit with 2 has to be unpacked before it can
        // be compared with 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    // A picture of the main menu: the right size, and not one flat colour.
    static void looks_like_a_frame(const std::string& png) {
        Picture p(png);
        // Leaves only this helper, before any pixel of a missing picture is read; the calling test
        // is marked failed but carries on.
        ASSERT_TRUE(p.loaded()) << png;
        EXPECT_EQ(p.width(), 300);
        EXPECT_EQ(p.height(), 200);
        // Samples every seventh pixel both ways: 43 columns (0 to 294) by 29 rows (0 to 196), 1247
        // points. More than 100 of them, about one in twelve, must differ from the top left pixel.
        int differing = 0;
        const Rgb corner = p.at(0, 0);
        for (int y = 0; y < p.height(); y += 7)
            for (int x = 0; x < p.width(); x += 7) differing += p.at(x, y) == corner ? 0 : 1;
        EXPECT_GT(differing, 100);
    }
    fs::path dir;
    fs::path shots;  // --shots
};

TEST_F(DesktopRun, HeadlessRenderSavesTheFrameAfterTheSeconds) {
    Result r = crumb("--headless --render --seconds 0.5 --screenshot menu.png");
    ASSERT_EQ(r.status, 0) << r.out;
    looks_like_a_frame(file("menu.png"));
}

TEST_F(DesktopRun, ScenarioShotLinesSavePicturesAtThatPoint) {
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the binary starts. The pictures folder is not made here; the run has to make it for
    // the second shot.
    std::ofstream(file("shots.txt")) << "shot first.png\nwait 0.3\nshot pictures/second.png\n";
    Result r = crumb("--headless --render --script " + file("shots.txt"));
    ASSERT_EQ(r.status, 0) << r.out;
    looks_like_a_frame(file("first.png"));
    looks_like_a_frame(file("pictures/second.png"));
}

TEST_F(DesktopRun, AScreenshotWithoutPicturesIsRefused) {
    Result r = crumb("--headless --seconds 0.1 --screenshot none.png");
    EXPECT_EQ(r.status, 2);
    // The message must name the missing option, not just fail.
    EXPECT_NE(r.out.find("--render"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(file("none.png")));
}

TEST_F(DesktopRun, TheWindowLoopRunsItsSecondsSavesThePictureAndReports) {
    Result r = crumb("--seconds 0.3 --screenshot window.png --stats");
    ASSERT_EQ(r.status, 0) << r.out;
    looks_like_a_frame(file("window.png"));
    EXPECT_NE(r.out.find("first frame"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene: MainScene11"), std::string::npos) << r.out;
}

TEST_F(DesktopRun, AScenarioInTheWindowPlaysToItsEnd) {
    std::ofstream(file("watch.txt")) << "wait 0.2\nshot watched.png\nexpect-scene MainScene11\n";
    // No --seconds here: the run has to end by itself when the script does, and status 0 also
    // covers the scene expected on its last line.
    Result r = crumb("--script " + file("watch.txt"));
    ASSERT_EQ(r.status, 0) << r.out;
    looks_like_a_frame(file("watched.png"));
}

// Pictures a run asks for land below the output folder, whatever a scenario (the
// content's own, played by --autoplay, too) or the command line names.
TEST_F(DesktopRun, PicturesNeverLandOutsideTheOutputFolder) {
    // Left unmade on purpose: the first run has to create it, and the link below can only be made
    // once it exists.
    shots = dir / "shots";
    const fs::path outside = dir / "outside";
    // Has to exist, or a stray picture might fail to save for want of a folder and the emptiness
    // check would prove nothing.
    fs::create_directories(outside);
    ASSERT_EQ(crumb("--headless --render --seconds 0.1 --screenshot first.png").status, 0);
    EXPECT_TRUE(fs::is_regular_file(shots / "first.png")) << "the output folder was not made";
    fs::create_directory_symlink(outside, shots / "link");
    const std::string away = (outside / "away.png").string();
    // A content of the game's own folders, with a full game that aims elsewhere.
    const fs::path content = dir / "content";
    // The shipped folders are linked in rather than copied, all but scenarios, which is a real
    // folder so that full_game.txt can be written without touching the shipped one.
    fs::create_directories(content / "scenarios");
    for (const auto& e : fs::directory_iterator(CRUMB_DEFAULT_CONTENT))
        if (e.path().filename() != "scenarios")
            fs::create_directory_symlink(e.path(), content / e.path().filename());
    std::ofstream(content / "scenarios" / "full_game.txt") << "wait 0.1\nshot " << away << "\n";

    // An empty script means no --script option; says is a piece of text the output must contain.
    struct Case {
        std::string what, args, script;
        int status;
        const char* says;
    };
    // The climbing paths do reach the outside folder if followed: from shots,
    // pictures/../../outside is dir/outside. Names that are wrong as text end the run with 2, the
    // one that is wrong only through a link on disk with 1.
    const Case cases[] = {
        {"an absolute --screenshot", "--seconds 0.1 --screenshot " + away, "", 2,
         "an absolute path"},
        {"a --screenshot up and out", "--seconds 0.1 --screenshot ../outside/away.png", "", 2,
         "\"..\""},
        {"an absolute shot", "", "wait 0.1\nshot " + away + "\n", 2, "an absolute path"},
        {"a shot up and out", "", "shot pictures/../../outside/away.png\n", 2, "\"..\""},
        {"a shot through a link", "", "shot link/away.png\n", 1, "a symbolic link"},
        {"the content's full game", "--autoplay --content '" + content.string() + "'", "", 2,
         "an absolute path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string args = "--headless --render " + c.args;
        if (!c.script.empty()) {
            // Opening truncates the file, so each case runs its own script alone.
            std::ofstream(dir / "aim.txt") << c.script;
            args += " --script '" + (dir / "aim.txt").string() + "'";
        }
        const Result r = crumb(args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_TRUE(fs::is_empty(outside)) << "a picture landed outside";
    }
}

}  // namespace
}  // namespace crumb::testing
