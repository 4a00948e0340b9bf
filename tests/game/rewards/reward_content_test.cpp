// The rewards' content files: the shipped ones read whole, and the faults a slip makes are named.
#include <nlohmann/json.hpp>

#include "rewards_fixture.h"

namespace brondix {
namespace {

using nlohmann::json;
using test::RewardsTest;

// Walks the content that the fixture's constructor has just reloaded, so a bad edit to a shipped
// file fails here.
TEST_F(RewardsTest, ShippedRewardContentReadsWhole) {
    const WheelContent& w = RewardContent::Wheel();
    EXPECT_GE(w.slots.size(), 2u);
    EXPECT_GT(w.spinPrice, 0);
    EXPECT_LT(w.spinPrice, INT32_MAX);
    float sum = 0;
    for (const auto& s : w.slots) sum += s.winrate;
    // The shares are added up as floats, so the total is compared with float tolerance instead of
    // exactly.
    EXPECT_FLOAT_EQ(sum, 100);
    for (int coins : RewardContent::DailyPrizes()) EXPECT_GT(coins, 0);
    EXPECT_FALSE(RewardContent::Packs().empty());
}

// Only the first fault of each document is compared, so the order of reports counts: the one-slot
// wheel also totals just 50 %, yet its slot count must come first. The shared coin slot is worth
// 50, so two of them make a full wheel, and one beside a MAP slot of 40 gives the 90 % case.
TEST(RewardContentCheck, FaultsNameTheirPlace) {
    const json coin = {{"sType", "COIN"}, {"num", 100}, {"winrate", 50}};
    struct Case {
        json doc;
        const char* says;
    } wheels[] = {
        {{{"spinPrice", 1000}, {"slots", {coin, coin}}}, nullptr},
        {{{"spinPrice", 0}, {"slots", {coin, coin}}}, "w.json:/spinPrice"},
        {{{"spinPrice", 1000}, {"slots", {coin}}}, "w.json:/slots: must be an array of 2 to 24"},
        {{{"spinPrice", 1000}, {"slots", {coin, {{"sType", "CAR"}, {"winrate", 50}}}}}, "w.json:/slots/1/sType"},
        {{{"spinPrice", 1000}, {"slots", {coin, {{"sType", "MAP"}, {"num", 3}, {"winrate", 50}}}}}, "/slots/1/num"},
        {{{"spinPrice", 1000}, {"slots", {coin, {{"sType", "COIN"}, {"winrate", 50}}}}}, "/slots/1/num"},
        {{{"spinPrice", 1000}, {"slots", {coin, {{"sType", "MAP"}, {"winrate", 40}}}}}, "add up to 90 %"},
        {{{"spinPrice", 1000}, {"slots", {{{"sType", "PROP"}, {"winrate", 50}}, {{"sType", "MAP"}, {"winrate", 50}}}}},
         "needs a coin slot"},
        {{{"spinPrice", 1000}, {"slots", {coin, coin}}, {"price", 3}}, "w.json:/price: not a field"},
    };
    for (const Case& c : wheels) {
        auto faults = CheckWheelDocument(c.doc, "w.json");
        // A null text marks the valid wheel. The message reads front() only when the check fails,
        // and then there is a fault to show.
        if (!c.says) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // An empty list must end the test here, because the next check reads its first element.
        ASSERT_FALSE(faults.empty()) << c.says;
        EXPECT_NE(faults.front().find(c.says), std::string::npos) << faults.front();
    }
    EXPECT_TRUE(CheckDailyDocument({{"dailyPrizes", {1, 2, 3, 4, 5, 6}}}, "d.json").empty());
    EXPECT_FALSE(CheckDailyDocument({{"dailyPrizes", {1, 2, 3, 4, 5}}}, "d.json").empty());
    // The prefix is 20 characters long and ends after the second slash, so the zero prize must be
    // reported at an entry of the array, whichever index follows.
    EXPECT_EQ(CheckDailyDocument({{"dailyPrizes", {1, 2, 0, 4, 5, 6}}}, "d.json").front().substr(0, 20),
              "d.json:/dailyPrizes/");
    EXPECT_NE(CheckPacksDocument({{"packs", {{{"id", 3}, {"coins", 5}}, {{"id", 3}, {"coins", 5}}}}}, "p.json")
                  .front()
                  .find("listed twice"),
              std::string::npos);
    EXPECT_FALSE(CheckPacksDocument({{"packs", {{{"id", 10}, {"coins", 5}}}}}, "p.json").empty());
}

}  // namespace
}  // namespace brondix
