#pragma once
// A fresh player record in a memory store, after the first run, with the shipped content.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/store/settings_store.h"
#include "game/progress/first_run.h"
#include "game/progress/player_data.h"
#include "game/rewards/reward_content.h"

namespace brondix::test {

class RewardsTest : public ::testing::Test {
protected:
    RewardsTest() {
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        RewardContent::Reload();
        PlayerData::Use(&store);
        ProcPlayerPref();
    }
    ~RewardsTest() override { PlayerData::Use(nullptr); }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
};

}  // namespace brondix::test
