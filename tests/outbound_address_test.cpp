// The opener's own check of outbound addresses, before the system sees them.

#include <gtest/gtest.h>

#include <string>

#include "backend/ads_sim/simulated_ads.hpp"
#include "engine/content/scene_source.hpp"
#include "engine/scene/outbound_address.hpp"
#include "engine_fixture.hpp"

namespace crumb {
namespace {

// An empty scheme is accepted, meaning that none is set, and capitals make no difference. The
// refused list ends with near misses of "market": a space inside, a line break after it and a
// prefix before it, so a match on part of the name would be caught.
TEST(OutboundAddressTest, OnlyAStoreSchemeFromTheListMayBeSet) {
    for (const char* scheme : {"", "market", "itms-apps", "amzn", "samsungapps", "MARKET"})
        EXPECT_FALSE(store_scheme_problem(scheme)) << scheme;
    for (const char* scheme : {"file", "javascript", "intent", "data", "content", "sms", "mark et",
                               "market\n", "x-market"}) {
        // Holds the message when the scheme is refused and nothing when it may be set. The
        // assertion comes first because the checks after it read the message.
        auto problem = store_scheme_problem(scheme);
        ASSERT_TRUE(problem) << scheme;
        EXPECT_NE(problem->find("allowed: market, itms-apps"), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
    }
}

TEST(OutboundAddressTest, AddressesOpenOnlyUnderTheirRules) {
    struct Case {
        std::string address;
        std::string store_scheme;
        bool opens;
    };
    // The part up to the last slash is 21 characters, and 1979 more make exactly 2000, the longest
    // address that opens. The last case adds one letter and must be refused.
    const std::string long_page = "https://crumb.studio/" + std::string(1979, 'a');
    // The same market address appears with and without its store scheme, since that setting is
    // what opens it. Naming "file" or "javascript" as the store scheme does not open those.
    const Case cases[] = {
        {"https://crumb.studio/privacy", "", true},
        {"HTTP://crumb.studio/", "", true},
        {"market://details?id=studio.crumb.bedcake", "market", true},
        {"market://details?id=studio.crumb.bedcake", "", false},
        {"file:///etc/passwd", "file", false},
        {"javascript:alert(1)", "javascript", false},
        {"JavaScript:alert(1)", "javascript", false},
        {"https://crumb.studio/a b", "", false},
        {"https://crumb.studio/\n", "", false},
        {"https:", "", false},
        {"crumb.studio", "", false},
        {long_page, "", true},
        {long_page + "a", "", false},
    };
    for (const Case& c : cases) {
        auto refusal = address_refusal(c.address, c.store_scheme);
        // No refusal means that the address opens, hence the negation.
        EXPECT_EQ(!refusal, c.opens) << c.address.substr(0, 60);
        if (refusal) {
            // The bound holds for the address of 2001 characters as well, so a refusal cannot
            // repeat a long address in full.
            EXPECT_LT(refusal->size(), 300u);
            EXPECT_EQ(refusal->find('\n'), std::string::npos) << *refusal;
        }
    }
    EXPECT_NE(address_refusal(long_page + "a", "")->find("longer than 2000 characters"),
              std::string::npos);
}

// Settings only: the store scheme under test.
struct SchemeSetting : SceneSource {
    // Handed back for the key "store.scheme"; other keys read as empty.
    std::string scheme;
    bool has_scene(std::string_view) const override { return false; }
    void build_scene(World&, std::string_view) override {}
    GameObject* build_template(World&, std::string_view, GameObject*) override { return nullptr; }
    std::string setting(std::string_view key) const override {
        return key == "store.scheme" ? scheme : std::string();
    }
};

TEST(OutboundAddressTest, WorldOpensOnlyWhatTheRulesAllowAndWarnsOnceOfABadScheme) {
    struct Case {
        const char* scheme;
        const char* address;
        bool opened;
        int scheme_warnings;
    };
    // The last case keeps a bad scheme beside an https address: the warning still comes, but the
    // page opens.
    const Case cases[] = {
        {"market", "market://details?id=studio.crumb.bedcake", true, 0},
        {"file", "file:///etc/passwd", false, 1},
        {"javascript", "javascript:alert(1)", false, 1},
        {"file", "https://crumb.studio/privacy", true, 1},
    };
    // Log, settings and world are new for each case, so the counts start at zero and a warning
    // given in one world cannot silence the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        SchemeSetting settings;
        settings.scheme = c.scheme;
        std::ostringstream out;
        StreamLog log{out};
        crumb::testing::MapStore store;
        HeadlessBackend backend;
        ScriptRegistry registry;
        SimulatedAdNetworks ads;
        World world{log, store, backend, registry, &settings, ads};
        // The counts below rely on the "] url: " lines of this trace.
        log.enable_traces("url");
        // Asking twice tells the two rules apart: an allowed address is logged twice, while a bad
        // scheme is warned of once.
        world.open_url(c.address);
        world.open_url(c.address);
        auto count = [&](const std::string& needle) {
            int n = 0;
            const std::string text = out.str();
            for (auto p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("] url: "), c.opened ? 2 : 0) << out.str();
        EXPECT_EQ(count("is not an app store's scheme"), c.scheme_warnings) << out.str();
    }
}

}  // namespace
}  // namespace crumb
