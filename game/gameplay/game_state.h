#pragma once

namespace brondix {

// The four states of an attempt.
struct GameState {
    enum class State : int { PREPARE = 0, SIMULATING = 1, COUNTENDGAME = 2, ENDGAME = 3 };
};

const char* StateName(GameState::State s);

}  // namespace brondix
