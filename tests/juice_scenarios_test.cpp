// The mixing scene's shipped scenario through the crumb binary, from the main menu
// on: it plays the juice machine and the mixing scene with whatever fruit the
// ingredients scene's scenario chose, and each scene says what its Part promises.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
}

// The log from "scene: NAME" to the next scene line.
std::string section(const std::string& out, const std::string& scene) {
    auto from = out.find("] scene: " + scene + "\n");
    if (from == std::string::npos) return "";
    auto to = out.find("] scene: ", from + 1);
    return out.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(JuiceScenarios, TheMixingScenesScenarioPlaysBothScenesToTheDoughScene) {
    fs::path prefs = fs::temp_directory_path() / ("crumb-juice-" + std::to_string(::getpid()));
    std::string cmd = std::string(CRUMB_BINARY) + " --headless --script '" +
                      CRUMB_DEFAULT_CONTENT "/scenarios/Scene4.txt' --prefs '" + prefs.string() +
                      "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int raw = pclose(p);
    fs::remove(prefs);
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << out;

    std::smatch chosen;
    ASSERT_TRUE(std::regex_search(out, chosen, std::regex(R"(info: selected(\d+))"))) << out;
    const std::string layers = "info: count_layers  " + std::to_string(3 * std::stoi(chosen[1]));

    const std::string juice = section(out, "Scene3.1");
    EXPECT_EQ(count(juice, "info: in Start\n"), 1) << out;
    EXPECT_EQ(count(juice, layers + "\n"), 1) << juice;
    EXPECT_EQ(count(juice, "print: next active=1 pos=338.000,-190.000,0.000 local=388.000"), 1);

    const std::string mixing = section(out, "Scene4");
    EXPECT_EQ(count(mixing, "info: in Start\n"), 1) << out;
    EXPECT_EQ(count(mixing, "info: inn 1122\n"), 1);
    EXPECT_EQ(count(mixing, "info: in 1\n"), 1) << mixing;
    EXPECT_EQ(count(mixing, "info: in button\n"), 1);
    // The juice bowl's and the mixer's starts, then the mixer in the bowl.
    EXPECT_EQ(count(mixing, layers + "\n"), 3) << mixing;
    EXPECT_EQ(count(mixing, "print: next active=1 pos=2.510,"), 1) << mixing;

    EXPECT_EQ(count(out, "warning:"), 0) << out;
    EXPECT_NE(out.rfind("] scene: Scene4_1\n"), std::string::npos) << out;
}

}  // namespace
