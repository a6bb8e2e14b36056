// The colouring scene's shipped scenario through the crumb binary, with no other
// option, as tools run it: after the scenes before it, every part is painted by
// sweeping its cone until it flies off, confirmed, and patterned, and the scene
// leaves with the cake, through the loading screen, for the assembly scene.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kScenario = CRUMB_DEFAULT_CONTENT "/scenarios/Scene66.txt";

std::string run(const std::string& args, int& status) {
    std::string cmd = std::string(CRUMB_BINARY) + " " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(Scene66Scenario, PaintsEveryPartAndLeavesWithTheCake) {
    int status = -1;
    std::string out = run("--headless --script '" + kScenario + "'", status);
    ASSERT_EQ(status, 0) << out;
    auto opened = out.find("scene: Scene66\n");
    auto left = out.find("scene: LoadingScene\n", opened);
    ASSERT_NE(opened, std::string::npos) << out;
    ASSERT_NE(left, std::string::npos) << out;
    const std::string played = out.substr(opened, left - opened);
    // Every name the scene's scripts use is in its content.
    EXPECT_EQ(played.find("warning"), std::string::npos) << played;
    // Each cone built its part's grid when it came, in bed-part order.
    std::size_t at = 0;
    for (const char* tiles : {"153", "128", "240", "48", "48", "56", "15"}) {
        at = played.find(std::string("] info: ") + tiles + "\n", at);
        ASSERT_NE(at, std::string::npos) << "no grid of " << tiles << "\n" << played;
    }
    // Every cone reached its threshold (each then repeats "11" for the tiles its
    // flight sweeps), so the scene came to its "next" button.
    EXPECT_NE(played.find("] info: 11\n"), std::string::npos);
    EXPECT_NE(played.find("print: Cake_Delicious active=1 pos=0.000,0.000,0.000"),
              std::string::npos)
        << played;
    // The loading screen then opens the assembly scene.
    EXPECT_NE(out.find("scene: Scene7\n", left), std::string::npos) << out;
}

}  // namespace
