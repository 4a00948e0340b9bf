#pragma once
// The score of one attempt, summed per kind.
#include <cstdint>

#include "game/common/score_type.h"

namespace brondix {

class PlayerScore {
public:
    using ScoreType = brondix::ScoreType;

    int64_t TotalScore = 0;
    int64_t AirScore = 0;
    int64_t FlipScore = 0;
    int64_t DamageScore = 0;
    int64_t BreakScore = 0;
    int64_t TearScore = 0;
    int64_t VehicleScore = 0;

    // A kind outside 0..5 adds nothing.
    void AddScore(int score, ScoreType type);
    void CalTotalScore();
    void Reset();
};

// The payout divisor: 45 on levels 0 to 2 without a vehicle or with vehicles 1 to 4, else 50.
int PayoutDivisor(int levelId, int vehicleId);
// Coins paid for an attempt: 50 x (trunc(float(total) / d) + 10 x coinsCollected), in 32-bit
// float for the division and 64 bits for the rest.
int64_t PayoutCoins(int64_t totalScore, int levelId, int vehicleId, int coinsCollected);

}  // namespace brondix
