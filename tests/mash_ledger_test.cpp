// The mash's ledger: what its summary counts from the log's lines.

#include <gtest/gtest.h>

#include "app/testers/mash_ledger.hpp"

using namespace crumb;

namespace {

struct LedgerTest : ::testing::Test {
    MashLedger ledger;
    void hear(const std::string& line) { ledger.hear(line); }
};

TEST_F(LedgerTest, SummaryListsTheScenesOpenedWhileMashingAndCountsEveryError) {
    hear("[0.000] scene: MainScene11");  // before the mash: the script's part
    hear("[1.000] error: a.txt:3: tap x: no active object");
    ledger.set_mashing(true);
    ledger.add_scene("Scene4");
    hear("[2.000] scene: LoadingScene");
    hear("[7.000] scene: Scene4_1");
    hear("[9.000] scene: Scene4_1");  // it reopens itself
    hear("[9.500] info: an error: is only text here");
    hear("[10.000] error: load_scene: no scene named \"Scene5\"");
    EXPECT_EQ(ledger.errors(), 2);
    EXPECT_EQ(ledger.summary(600, 1317),
              "mash: 600 s, 1317 events, scenes visited Scene4 > LoadingScene > Scene4_1 > "
              "Scene4_1, 2 errors");
    EXPECT_EQ(MashLedger().summary(0.5, 0), "mash: 0.5 s, 0 events, scenes visited none, 0 errors");
}

}  // namespace
