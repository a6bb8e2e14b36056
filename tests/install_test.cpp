// The installed game: its content found beside its executable, and its man page
// made from its --help text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "app/session/content_root.hpp"

namespace fs = std::filesystem;

namespace {

std::string output_of(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

TEST(Install, ContentIsFoundBesideTheExecutableWhereverThePrefixIs) {
    const fs::path prefix =
        fs::temp_directory_path() / ("crumb-prefix-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    // bin/ as `cmake --install` lays it out, games/ as the Debian package does.
    for (const char* bin : {"bin", "games"}) fs::create_directories(prefix / bin);
    EXPECT_EQ(crumb::bundled_content(prefix / "bin/crumb"), fs::path(CRUMB_DEFAULT_CONTENT))
        << "no content installed: the source tree's";
    fs::create_directories(prefix / "share/crumb/content/scenes");
    for (const char* bin : {"bin/crumb", "games/crumb"})
        EXPECT_EQ(crumb::bundled_content(prefix / bin), prefix / "share/crumb/content") << bin;
    // A build tree's executable has no share/ beside it.
    EXPECT_EQ(crumb::bundled_content(), fs::path(CRUMB_DEFAULT_CONTENT));
    fs::remove_all(prefix);
}

TEST(Install, TheManPageHasEveryOptionOfTheHelpText) {
    const fs::path page =
        fs::temp_directory_path() / ("crumb-" + std::to_string(::getpid()) + ".6");
    const fs::path script = fs::path(CRUMB_DEFAULT_CONTENT).parent_path() / "packaging/man-page";
    ASSERT_EQ(
        std::system(
            ("sh '" + script.string() + "' '" CRUMB_BINARY "' '" + page.string() + "'").c_str()),
        0);
    std::ifstream in(page);
    const std::string man((std::istreambuf_iterator<char>(in)), {});
    fs::remove(page);
    EXPECT_EQ(man.rfind(".TH CRUMB 6 ", 0), 0u) << man.substr(0, 80);

    const std::string help = output_of(CRUMB_BINARY " --help");
    std::set<std::string> options;
    const std::regex option(R"(\n  (?:-h,)?(--[a-z-]+))");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[1]);
    ASSERT_GT(options.size(), 20u) << help;
    // Each on a line of its own, in bold: ".B \-\-fps FLOAT...", ".B \-h,\-\-help".
    std::set<std::string> in_man;
    const std::regex bold(R"(\n\.B (?:\\-h,)?(\\-\\-(?:\\-|[a-z])+))");
    for (auto it = std::sregex_iterator(man.begin(), man.end(), bold); it != std::sregex_iterator();
         ++it)
        in_man.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
    EXPECT_EQ(in_man, options);
}

}  // namespace
