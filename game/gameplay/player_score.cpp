/*
 * Keeps a running score per kind with a total derived from them, and converts a total into coins.
 * AddScore recomputes the total after each change; code that writes a part directly must call
 * CalTotalScore itself.
 */
#include "game/gameplay/player_score.h"

#include <cmath>

#include "game/common/catalogue_ids.h"

namespace brondix {

void PlayerScore::AddScore(int score, ScoreType type) {
    int64_t s = score;
    switch (type) {
        case ScoreType::Air: AirScore += s; break;
        case ScoreType::Flip: FlipScore += s; break;
        case ScoreType::Damage: DamageScore += s; break;
        case ScoreType::Break: BreakScore += s; break;
        case ScoreType::Tear: TearScore += s; break;
        case ScoreType::Vehicle: VehicleScore += s; break;
        default: break;
    }
    CalTotalScore();
}

void PlayerScore::CalTotalScore() {
    TotalScore = AirScore + FlipScore + DamageScore + BreakScore + TearScore + VehicleScore;
}

void PlayerScore::Reset() { *this = PlayerScore{}; }

// The smaller divisor pays more: 1000 points give 1100 coins at 45 (22 * 50) but 1000 at 50.
int PayoutDivisor(int levelId, int vehicleId) {
    bool earlyLevel = levelId >= 0 && levelId <= 2;
    // Vehicle 0 is outside the range although "none" (-1) and 1 to 4 are inside it.
    bool lightRide = vehicleId == CatalogueIds::NO_VEHICLE || (vehicleId >= 1 && vehicleId <= 4);
    return earlyLevel && lightRide ? 45 : 50;
}

int64_t PayoutCoins(int64_t totalScore, int levelId, int vehicleId, int coinsCollected) {
    float total = static_cast<float>(totalScore);
    float ratio = total / static_cast<float>(PayoutDivisor(levelId, vehicleId));
    float t = std::trunc(ratio);
    // Casting a float outside the int32 range is undefined, so the quotient is clamped first.
    int32_t q = t >= 2147483647.0f ? INT32_MAX : (t <= -2147483648.0f ? INT32_MIN : static_cast<int32_t>(t));
    // Each collected coin adds 500. 4500 points at divisor 45 with 3 coins give 50 * (100 + 30) =
    // 6500. The 64-bit operands keep a clamped quotient from overflowing.
    return 50 * (int64_t(q) + 10 * int64_t(coinsCollected));
}

}  // namespace brondix
