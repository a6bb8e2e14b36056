// The opener's own check of outbound addresses, before the system sees them.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/outbound_address.hpp"

namespace crumb {
namespace {

TEST(OutboundAddressTest, OnlyAStoreSchemeFromTheListMayBeSet) {
    for (const char* scheme : {"", "market", "itms-apps", "amzn", "samsungapps", "MARKET"})
        EXPECT_FALSE(store_scheme_problem(scheme)) << scheme;
    for (const char* scheme : {"file", "javascript", "intent", "data", "content", "sms", "mark et",
                               "market\n", "x-market"}) {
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
    const std::string long_page = "https://crumb.studio/" + std::string(1979, 'a');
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
        EXPECT_EQ(!refusal, c.opens) << c.address.substr(0, 60);
        if (refusal) {
            EXPECT_LT(refusal->size(), 300u);
            EXPECT_EQ(refusal->find('\n'), std::string::npos) << *refusal;
        }
    }
    EXPECT_NE(address_refusal(long_page + "a", "")->find("longer than 2000 characters"),
              std::string::npos);
}

}  // namespace
}  // namespace crumb
