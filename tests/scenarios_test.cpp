// Every shipped scenario through the crumb binary, as its header says to run it:
// it plays to its end, the content knows every name the scripts use, and nothing
// is left playing that its scene does not mean to play on (a stream or a sound a
// script started and forgot to stop is named in a warning when its scene is left,
// or when the scenario ends).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> shipped_scenarios() {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(CRUMB_DEFAULT_CONTENT "/scenarios"))
        if (e.path().extension() == ".txt") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

struct Played {
    int status = -1;
    std::string out;
};

Played play(const std::string& scenario, const fs::path& prefs) {
    std::string cmd = std::string(CRUMB_BINARY) + " --headless --script '" +
                      CRUMB_DEFAULT_CONTENT "/scenarios/" + scenario + "' --prefs '" +
                      prefs.string() + "' 2>&1";
    Played r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::vector<std::string> lines_with(const std::string& text, const std::string& kind) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("] " + kind + ": ") != std::string::npos) found.push_back(line);
    return found;
}

class ShippedScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScenario, PlaysToItsEndCleanlyWithNothingLeftPlaying) {
    fs::path dir = fs::temp_directory_path() /
                   ("crumb-scenarios-" + std::to_string(::getpid()) + "-" + GetParam());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Played r = play(GetParam(), dir / "prefs.json");
    fs::remove_all(dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(lines_with(r.out, "warning"), std::vector<std::string>{}) << r.out;
    EXPECT_EQ(lines_with(r.out, "error"), std::vector<std::string>{}) << r.out;
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(All, ShippedScenario, ::testing::ValuesIn(shipped_scenarios()), test_name);

}  // namespace
