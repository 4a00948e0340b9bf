#pragma once
// One rung of the game-wide goal ladder: a kind, a target and a reward.
#include <cstdint>
#include <string>

#include "game/common/goal_type.h"

namespace brondix {

class Goal {
public:
    Goal(GoalType type, int level, bool inOneDismount);

    int Reward = 0;  // coins; the one field with a setter
    GoalType Type() const { return _type; }
    float Amount() const { return _amount; }
    bool InOneDismount() const { return _inOneDismount; }
    const std::string& Description() const { return _description; }

    bool CheckForComplete(float amount) const { return amount >= _amount; }
    // "(done/target)", both truncated toward zero.
    std::string GetAmountDescription(float amount) const;

private:
    GoalType _type;
    float _amount = 0;
    bool _inOneDismount;
    std::string _description;
};

// The shortest decimal text that reads back as the same float ("1000", "2.5").
std::string ShortestDecimal(float value);

}  // namespace brondix
