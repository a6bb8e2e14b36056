// The mash's ledger: what its summary counts from the log's lines, and the same
// diagnostic line twice in one frame.

#include <gtest/gtest.h>

#include <sstream>

#include "app/mash_ledger.hpp"
#include "engine/log/stream_log.hpp"

using namespace crumb;

namespace {

struct LedgerTest : ::testing::Test {
    std::ostringstream out;
    StreamLog log{out};
    MashLedger ledger;
    void hear(const std::string& line) { ledger.hear(line, log); }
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

TEST_F(LedgerTest, TheSameInfoLineTwiceInOneFrameIsSaidOnce) {
    ledger.set_mashing(true);
    hear("[3.000] scene: Scene3");
    hear("[3.017] info: count_layers  3");  // each copy of the scene script starts
    hear("[3.017] info: count_layers  3");
    hear("[6.000] info: egg in");
    hear("[6.017] info: egg in");  // another frame: two eggs, one after the other
    EXPECT_EQ(out.str(), "");
    hear("[8.000] info: egg in");
    hear("[8.000] warning: something else");
    hear("[8.000] info: egg in");
    hear("[9.000] info: egg in");
    hear("[9.000] info: egg in");
    EXPECT_EQ(out.str(), "[0.000] warning: mash: \"egg in\" twice in one frame\n");
}

}  // namespace
