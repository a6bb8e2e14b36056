// Names from files and players inside log lines: one line each, nothing a terminal
// would act on, and never megabytes long.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log_text.hpp"
#include "engine/log/stream_log.hpp"

namespace crumb {
namespace {

// Feeds hostile text to the log's escaping at three depths: the text functions alone, a StreamLog
// writing to a string, and the game binary reading a scene file. In each, control characters must
// come out as visible escapes and long text must end with its original length in bytes. The last
// test runs the binary through a shell with its own folder of content and looks only at the merged
// output.
TEST(LogTextTest, ControlCharactersAndBrokenBytesAreEscaped) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // The NUL row gives its length, 10, because a plain C string would end at the NUL and "inside"
    // would never be tested.
    const Case cases[] = {
        {"cone (1)", "\"cone (1)\""},
        {"gâteau 🍰", "\"gâteau 🍰\""},
        {"line\nbreak", "\"line\\nbreak\""},
        {"tab\tand\rreturn", "\"tab\\tand\\rreturn\""},
        {"red \x1b[31mtext", "\"red \\x1b[31mtext\""},
        {"del \x7f", "\"del \\x7f\""},
        {"c1 \xc2\x9b", "\"c1 \\u009b\""},
        {"bad \xff byte", "\"bad \\xff byte\""},
        {"cut \xe2\x82", "\"cut \\xe2\\x82\""},
        {"overlong \xc0\xaf", "\"overlong \\xc0\\xaf\""},
        {"surrogate \xed\xa0\x80", "\"surrogate \\xed\\xa0\\x80\""},
        {std::string("nul\0inside", 10), "\"nul\\x00inside\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quote_name(c.name), c.shown) << c.name;
    }
    // The same escaping without the surrounding quotes, so quote marks inside the text stay as
    // they are.
    EXPECT_EQ(printable("say \"hi\"\n"), "say \"hi\"\\n");
}

TEST(LogTextTest, LongNamesAreCutAtACharacterWithTheirLength) {
    const std::string long_name(16 << 20, 'a');
    const std::string shown = quote_name(long_name);
    EXPECT_LT(shown.size(), 200u);
    EXPECT_NE(shown.find("... (16777216 bytes)"), std::string::npos) << shown;

    // Never half of a character: the cut falls before or after the whole cake.
    std::string cakes;
    for (int i = 0; i < 100; ++i) cakes += "🍰";
    // Each cake is 4 bytes, so a limit of 10 falls inside the third. The cut moves to byte 12,
    // after three whole cakes.
    const std::string cut = printable(cakes, 10);
    EXPECT_EQ(cut.substr(0, 12), "🍰🍰🍰");
    EXPECT_NE(cut.find("... (400 bytes)"), std::string::npos) << cut;
}

TEST(LogTextTest, EveryLogLineStaysOneShortLine) {
    std::ostringstream out;
    StreamLog log(out);
    log.warning("play_sound \"a\nwarning: forged\": no active object (skipped)");
    log.error(std::string(16 << 20, 'x'));
    const std::string text = out.str();
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_LT(line.size(), 2100u);
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
    }
    // A raw newline in the warning would make three lines here, the second passing for a warning
    // of its own.
    EXPECT_EQ(count, 2) << text.substr(0, 300);
    EXPECT_NE(text.find("\"a\\nwarning: forged\""), std::string::npos) << text.substr(0, 300);
}

// The whole way: a scene file naming a script class with a newline, a terminal
// escape and 100,000 more characters, refused by the game in one short line.
TEST(LogTextTest, RefusalOfANameFromASceneFileStaysOneShortLine) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root =
        fs::temp_directory_path() / ("crumb-log-text-" + std::to_string(::getpid()));
    fs::create_directories(root / "content/scenes");
    // The doubled backslashes put JSON escapes in the file, so the newline and the escape
    // character become real only when the scene is parsed.
    const std::string name = "Evil\\nclass\\u001b[2J" + std::string(100000, 'x');
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // binary starts.
    std::ofstream(root / "content/scenes/Evil.json")
        << "{\"objects\": [{\"name\": \"a\", \"scripts\": [{\"class\": \"" << name << "\"}]}]}";
    const std::string cmd = std::string(CRUMB_BINARY) + " --headless --prefs '" +
                            (root / "prefs.json").string() + "' --content '" +
                            (root / "content").string() + "' --scene Evil --seconds 0 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
    fs::remove_all(root);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out.substr(0, 400);
    EXPECT_LT(out.size(), 400u) << out.substr(0, 400);
    EXPECT_NE(out.find("no script class \"Evil\\nclass\\x1b[2Jxxx"), std::string::npos)
        << out.substr(0, 400);
    // The length is that of the parsed name: 4 + 1 + 5 + 1 + 3 = 14 bytes before the 100,000 x's.
    EXPECT_NE(out.find("... (100014 bytes)\""), std::string::npos) << out.substr(0, 400);
}

}  // namespace
}  // namespace crumb
