#pragma once
// The kinds of goal on the game-wide ladder; every goal amount is reported with one of them.

namespace brondix {

enum class GoalType : int {
    Score = 1,
    Bones = 2,
    Flips = 3,
    Air = 4,
    VehicleParts = 5,
    ScoreWithoutVehicle = 6,
    Velocity = 7,
    TNT = 8,
    Arrows = 9,
    Saws = 10,
    ScoreAlive = 11,
    Meters = 12,
};

// The kind's name ("Score" ... "Meters"); "None" outside 1..12.
constexpr const char* GoalTypeName(GoalType t) {
    constexpr const char* kNames[] = {"Score", "Bones",  "Flips", "Air",  "VehicleParts", "ScoreWithoutVehicle",
                                      "Velocity", "TNT", "Arrows", "Saws", "ScoreAlive", "Meters"};
    int i = int(t);
    return i >= 1 && i <= 12 ? kNames[i - 1] : "None";
}

}  // namespace brondix
