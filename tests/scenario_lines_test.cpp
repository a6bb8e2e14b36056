// The table of scenario lines is the one list of them: --help prints every row's
// usage, and the guide to the runner describes exactly the table's lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/runner/scenario.hpp"

using namespace crumb;

namespace {

std::set<std::string> table_words() {
    std::set<std::string> words;
    for (const ScenarioLine& l : scenario_lines()) words.insert(std::string(l.word));
    return words;
}

// The first word of each row of the "Scenario lines" table in docs/headless.md.
std::set<std::string> documented_words() {
    const auto doc =
        std::filesystem::path(CRUMB_TEST_DATA).parent_path().parent_path() / "docs" / "headless.md";
    std::ifstream in(doc);
    std::set<std::string> words;
    bool in_section = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) in_section = line == "## Scenario lines";
        if (!in_section || !line.starts_with("| `")) continue;
        const std::string cell = line.substr(3);
        words.insert(cell.substr(0, cell.find_first_of(" `")));
    }
    return words;
}

TEST(ScenarioLines, TheGuideDescribesExactlyTheTablesLines) {
    EXPECT_EQ(documented_words(), table_words());
}

TEST(ScenarioLines, HelpListsEveryUsage) {
    FILE* p = popen((std::string(CRUMB_BINARY) + " --help").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string help;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) help.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    for (const ScenarioLine& l : scenario_lines())
        EXPECT_NE(help.find("  " + std::string(l.usage) + "\n"), std::string::npos) << l.usage;
}

// Each row reads its own words: one line of every kind, read back by its row.
TEST(ScenarioLines, EveryRowReadsItsLine) {
    std::string text;
    for (const ScenarioLine& l : scenario_lines()) {
        if (!l.parse) continue;  // include: replaced by its file
        std::string line(l.word);
        for (std::size_t i = 0; i < l.min_args; ++i)
            line += l.word == "key" ? " back" : l.word == "expect" && i == 1 ? " alive" : " 1";
        text += line + "\n";
    }
    std::istringstream in(text);
    const auto steps = parse_scenario(in, "<stdin>");
    std::size_t i = 0;
    for (const ScenarioLine& l : scenario_lines()) {
        if (!l.parse) continue;
        ASSERT_LT(i, steps.size());
        EXPECT_EQ(steps[i].kind, &l) << l.word;
        EXPECT_NE(l.play, nullptr) << l.word;
        ++i;
    }
}

}  // namespace
