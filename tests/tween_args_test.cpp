// Tween request arguments: key case, value conversions, curve and loop names.
#include <gtest/gtest.h>

#include "platform/tween.hpp"

namespace {

using crumb::EaseType;
using crumb::LoopType;
using crumb::TweenArgs;

TEST(TweenArgs, KeysMatchWithoutRegardToCase) {
    auto args = TweenArgs::Hash("X", 3, "OnComplete", "Done");
    EXPECT_EQ(args.number("x"), 3.0f);
    EXPECT_EQ(args.number("X"), 3.0f);
    EXPECT_EQ(args.text("oncomplete"), "Done");
    EXPECT_TRUE(args.has("ONCOMPLETE"));
    // Equality holds across the spelling of the keys, int against double, and a literal against a
    // std::string, because both sides are stored in the same form.
    EXPECT_EQ(args, TweenArgs::Hash("x", 3.0, "oncomplete", std::string("Done")));

    // Setting a key again in another case replaces it rather than adding a second.
    args.set("x", 5);
    // Still two entries, x and oncomplete. A second x would make it three.
    EXPECT_EQ(args.values().size(), 2u);
    EXPECT_EQ(args.number("X"), 5.0f);
}

TEST(TweenArgs, NumbersBecomeFloatsAndFlagsStayFlags) {
    // An int, two kinds of fraction and a bool. 0.25 and 0.5 are exact as floats, so plain
    // equality works below.
    auto args = TweenArgs::Hash("time", 2, "delay", 0.25, "islocal", true, "a", 0.5f);
    EXPECT_EQ(args.number("time"), 2.0f);
    EXPECT_EQ(args.number("delay"), 0.25f);
    EXPECT_EQ(args.number("a"), 0.5f);
    EXPECT_EQ(args.flag("islocal"), true);
    // A flag is not a number, a number not a flag, and a missing key is neither.
    EXPECT_EQ(args.number("islocal"), std::nullopt);
    // Asking for the wrong type gives an empty answer and no conversion: time holds 2, yet it is
    // no flag, text or vector.
    EXPECT_EQ(args.flag("time"), std::nullopt);
    EXPECT_EQ(args.number("speed"), std::nullopt);
    EXPECT_EQ(args.text("time"), std::nullopt);
    EXPECT_EQ(args.vector("time"), std::nullopt);
    EXPECT_EQ(args.object("time"), nullptr);
}

TEST(TweenArgs, CurveAndLoopNamesBecomeTheirValues) {
    struct Case {
        const char* ease_name;
        EaseType ease;
        const char* loop_name;
        LoopType loop;
    };
    const Case cases[] = {
        {"easeInOutBounce", EaseType::easeInOutBounce, "pingPong", LoopType::pingPong},
        {"EASEINOUTBOUNCE", EaseType::easeInOutBounce, "PINGPONG", LoopType::pingPong},
        {"Linear", EaseType::linear, "Loop", LoopType::loop},
        {"punch", EaseType::punch, "none", LoopType::none},
        // A name that names nothing means the default.
        {"wobbly", EaseType::easeOutExpo, "forever", LoopType::none},
        {"", EaseType::easeOutExpo, "", LoopType::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease_name);
        // The same request by name and by value. They compare equal because Hash turns the names
        // into enum values at once, and the text isn't kept.
        auto by_name = TweenArgs::Hash("EaseType", c.ease_name, "LoopType", c.loop_name);
        auto by_value = TweenArgs::Hash("easetype", c.ease, "looptype", c.loop);
        EXPECT_EQ(by_name, by_value);
        // Must stop the test on failure, since the next line dereferences the pointer. std::get
        // would throw if a string were stored there.
        ASSERT_NE(by_name.get("easetype"), nullptr);
        EXPECT_EQ(std::get<EaseType>(*by_name.get("easetype")), c.ease);
    }
}

TEST(TweenArgs, NameLookupsIgnoreCaseAndRejectStrangers) {
    EXPECT_EQ(crumb::ease_type_from_name("easeoutelastic"), EaseType::easeOutElastic);
    EXPECT_EQ(crumb::ease_type_from_name("easeInQuad"), EaseType::easeInQuad);
    // The whole name has to match: one letter too many, or just the beginning as in "ping", gives
    // nullopt. The default for unknown names comes from Hash, not from this lookup.
    EXPECT_EQ(crumb::ease_type_from_name("easeInQuadX"), std::nullopt);
    EXPECT_EQ(crumb::loop_type_from_name("PingPong"), LoopType::pingPong);
    EXPECT_EQ(crumb::loop_type_from_name("ping"), std::nullopt);
}

TEST(TweenArgs, EqualityComparesEveryKeyAndValue) {
    const auto base = TweenArgs::Hash("x", 3, "time", 1, "position", crumb::Vec3{1, 2, 3});
    // Neither the order of the keys nor their case matters.
    EXPECT_EQ(base, TweenArgs::Hash("time", 1, "position", crumb::Vec3{1, 2, 3}, "X", 3));
    EXPECT_NE(base, TweenArgs::Hash("x", 3, "time", 1.5, "position", crumb::Vec3{1, 2, 3}));
    EXPECT_NE(base, TweenArgs::Hash("x", 3, "time", 1, "position", crumb::Vec3{1, 2, 4}));
    EXPECT_NE(base, TweenArgs::Hash("x", 3, "time", 1));
    // An extra key counts as a difference even when its value is 0.
    EXPECT_NE(base,
              TweenArgs::Hash("x", 3, "time", 1, "position", crumb::Vec3{1, 2, 3}, "delay", 0));
    // 1 and true are different values.
    EXPECT_NE(TweenArgs::Hash("islocal", 1), TweenArgs::Hash("islocal", true));
}

}  // namespace
