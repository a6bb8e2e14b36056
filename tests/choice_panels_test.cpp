// The toolkit's lookups for the dressing scenes: which kind's button was
// pressed, and the content lists' entries by index, a missing one reported once.

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "engine_fixture.hpp"
#include "game/toolkit/choice_panels.hpp"
#include "game/toolkit/content_list.hpp"

using namespace crumb;

namespace {

// A table entry for press_of, which compares a pressed button's name with both members.
struct Kind {
    std::string_view category;
    std::string_view confirm;
};

// An entry's place in the table is the kind number press_of returns, so the cream buttons are kind
// 1.
constexpr std::array<Kind, 2> kKinds = {{{"fruit_btn", "Ok_fruits"}, {"cream_btn", "Ok_creams"}}};

TEST(ChoicePanels, TellsTheKindAndWhichOfItsButtonsWasPressed) {
    const auto category = choice_panels::press_of("cream_btn", kKinds);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->kind, 1);
    EXPECT_FALSE(category->confirm);
    const auto confirm = choice_panels::press_of("Ok_fruits", kKinds);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->kind, 0);
    EXPECT_TRUE(confirm->confirm);
    // A name in neither column gives an empty result, so callers must test it before use.
    EXPECT_FALSE(choice_panels::press_of("next", kKinds));
}

TEST(ContentList, AnIndexPastTheListIsReportedOnceUnderItsField) {
    crumb::testing::EngineFixture f;
    // With two entries, 1 is the last good index and 2 the first bad one.
    const std::vector<int> list = {7, 8};
    ASSERT_NE(content_list::entry(f.world, list, "colrs_fruits", 1, "no entry"), nullptr);
    EXPECT_EQ(*content_list::entry(f.world, list, "colrs_fruits", 1, "no entry"), 8);
    EXPECT_EQ(f.count("warning"), 0) << f.text();
    EXPECT_EQ(content_list::entry(f.world, list, "colrs_fruits", 2, "no entry"), nullptr);
    EXPECT_EQ(content_list::entry(f.world, list, "colrs_fruits", -1, "no entry"), nullptr);
    EXPECT_EQ(content_list::entry(f.world, list, "colrs_fruits", 2, "no entry"), nullptr);
    // Index 2 was asked for twice and reported once. The index is part of what makes a report new,
    // so -1 gets a warning of its own.
    EXPECT_EQ(f.count("warning: colrs_fruits \"2\""), 1) << f.text();
    EXPECT_EQ(f.count("warning: colrs_fruits \"-1\""), 1) << f.text();
}

TEST(ContentList, AnEmptyObjectSlotCountsAsMissing) {
    crumb::testing::EngineFixture f;
    GameObject& panel = f.world.create_object("panel 0");
    const std::vector<GameObject*> grids = {&panel, nullptr};
    EXPECT_EQ(choice_panels::panel(f.world, grids, 0), &panel);
    EXPECT_EQ(choice_panels::panel(f.world, grids, 1), nullptr);
    // Index 1 is inside the vector but holds null, and is reported like an index past the end.
    EXPECT_EQ(f.count("no panel at that index"), 1) << f.text();
}

}  // namespace
