#pragma once
// The four states of an attempt, shared by the controller and everything that asks it which one runs.

namespace brondix {

struct GameState {
    enum class State : int { PREPARE = 0, SIMULATING = 1, COUNTENDGAME = 2, ENDGAME = 3 };
};

constexpr const char* StateName(GameState::State s) {
    switch (s) {
        case GameState::State::PREPARE: return "PREPARE";
        case GameState::State::SIMULATING: return "SIMULATING";
        case GameState::State::COUNTENDGAME: return "COUNTENDGAME";
        case GameState::State::ENDGAME: return "ENDGAME";
    }
    return "?";
}

}  // namespace brondix
