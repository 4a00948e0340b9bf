#pragma once
// The kinds of score an attempt sums. Reporters (segments, vehicle parts, hazards) name a kind
// without knowing the score record; `PlayerScore::ScoreType` is this type.

namespace brondix {

enum class ScoreType : int { Air = 0, Flip = 1, Damage = 2, Break = 3, Tear = 4, Vehicle = 5 };

}  // namespace brondix
