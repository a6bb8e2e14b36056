// Several rounds of the game in one process, through the crumb binary as a child
// plays them: the whole game the belt way, then the oven way, then the pots way
// twice. Each round starts the oven scenes from their first visit, so every
// round plays its replays again and ends in the colouring scene.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

const std::string kScenarios = CRUMB_DEFAULT_CONTENT "/scenarios/";

std::string run_script(const std::string& script, int& status) {
    const std::string cmd = std::string("printf '%b' '") + script + "' | " + CRUMB_BINARY +
                            " --headless --script - 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

int count(const std::string& text, const std::string& needle, std::size_t from = 0) {
    int n = 0;
    for (auto p = text.find(needle, from); p != std::string::npos; p = text.find(needle, p + 1))
        ++n;
    return n;
}

TEST(BakingRounds, TheBeltWayThenTheOvenWayThenThePotsTwiceInOneRun) {
    const std::string back = "key back\\nuntil-scene MainScene11 3\\n";
    const std::string script = "include " + kScenarios + "full_game.txt\\n" + "include " +
                               kScenarios + "Scene5_1.txt\\n" + back + "include " + kScenarios +
                               "Scene5_2.txt\\n" + back + "include " + kScenarios +
                               "Scene5_2.txt\\n";
    int status = -1;
    const std::string out = run_script(script, status);
    ASSERT_EQ(status, 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    EXPECT_EQ(out.find("warning"), std::string::npos);
    // The belt round reaches the end of the game before the oven is ever opened.
    const auto oven = out.find("scene: Scene5_1\n");
    ASSERT_NE(oven, std::string::npos);
    EXPECT_LT(out.find("scene: Scene10\n"), oven);
    EXPECT_EQ(count(out, "scene: Scene5_1\n"), 2) << "first visit and its replay";
    EXPECT_EQ(count(out, "info: value===True\n"), 2) << "tray 1 taken out on both visits";
    EXPECT_EQ(count(out, "scene: Scene5_2\n"), 4) << "two passes in each of two rounds";
    EXPECT_EQ(count(out, "info: going on\n"), 2) << "each round reaches the third stage";
    EXPECT_EQ(count(out, "scene: Scene66\n", oven), 3);
}

}  // namespace
