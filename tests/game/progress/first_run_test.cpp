// The first-run seeding: a fresh store gets the starting coins and unlock arrays; a store that
// has run before keeps every value.
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "game/progress/first_run.h"
#include "game/progress/player_data.h"

namespace brondix {
namespace {

class FirstRunTest : public ::testing::Test {
protected:
    FirstRunTest() { PlayerData::Use(&store); }
    ~FirstRunTest() override { PlayerData::Use(nullptr); }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
};

TEST_F(FirstRunTest, FreshStoreGetsTheStartingSet) {
    SeedFirstRun();
    EXPECT_EQ(PlayerData::IsFirstTime(), 1);
    EXPECT_EQ(PlayerData::Coin(), 100);
    EXPECT_EQ(PlayerData::Dolls().value(), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PlayerData::Vehicles().value(), std::vector<uint8_t>(20, 0));
    EXPECT_EQ(PlayerData::Props().value(), std::vector<uint8_t>(20, 0));
    std::vector<int64_t> best(30, -1);
    best[0] = 0;
    EXPECT_EQ(PlayerData::LevelBest().value(), best);
}

TEST_F(FirstRunTest, StoreThatRanBeforeIsLeftAsItIs) {
    PlayerData::SetIsFirstTime(1);
    PlayerData::SetCoin(7410);
    PlayerData::SetDolls({1, 1, 0, 0, 0});
    PlayerData::SetLevelBest({4166, 0, -1});
    SeedFirstRun();
    EXPECT_EQ(PlayerData::Coin(), 7410);
    EXPECT_EQ(PlayerData::Dolls().value(), (std::vector<uint8_t>{1, 1, 0, 0, 0}));
    EXPECT_EQ(PlayerData::LevelBest().value(), (std::vector<int64_t>{4166, 0, -1}));
    EXPECT_FALSE(PlayerData::Store()->HasKey("Vehicles")) << "never written by a later run";
}

}  // namespace
}  // namespace brondix
