/*
 * Holds the constant spring tables for the muscle behaviours and hands them out as spans over
 * static arrays, which stay valid for the whole run. The character matches entries to its segments
 * by name, so a misspelt name is skipped without an error.
 */
#include "game/ragdoll/spring_sets.h"

namespace brondix {

namespace {

constexpr SegmentSpring kRelax[] = {
    {"armLU", 40, 0, -180, 0}, {"armLL", 40, 0, 0, 0},   {"armRU", 40, 0, -180, 0}, {"armRL", 40, 0, 0, 0},
    {"legLU", 40, 0, 0, 0},    {"legLL", 40, 0, 0, 0},   {"legRU", 40, 0, 0, 0},    {"legRL", 40, 0, 0, 0},
    {"footL", 40, 0, -90, 0},  {"footR", 40, 0, -90, 0}, {"spine2", 40, 0, 0, 0},   {"spine3", 40, 0, 0, 0},
    {"head", 40, 0, -30, 0},
};

constexpr SegmentSpring kDefence[] = {
    {"armLU", 150, 3, -90, 0},   {"armLL", 100, 3, 120, 0},  {"armRU", 150, 3, -90, 0},  {"armRL", 100, 3, 120, 0},
    {"legLU", 200, 3, 125, 0},   {"legLL", 200, 3, -120, 0}, {"legRU", 200, 3, 115, 0},  {"legRL", 200, 3, -120, 0},
    {"footL", 50, 3, -90, 0},    {"footR", 50, 3, -90, 0},   {"spine2", 300, 3, -25, 0}, {"spine3", 300, 3, -25, 0},
    {"head", 200, 3, -25, 0},
};

// Opposite limbs swing in counter-phase: armLU goes from 0 to -120 while armRU goes from -120 to
// 0. Feet and head have no entry here.
constexpr SegmentSpring kFly[] = {
    {"armLU", 20, 4, 0, -120, true},  {"armLL", 20, 4, 60, 0, true},   {"armRU", 20, 4, -120, 0, true},
    {"armRL", 20, 4, 0, 60, true},    {"legLU", 30, 6, -25, 75, true}, {"legLL", 30, 6, 0, -60, true},
    {"legRU", 30, 6, 75, -25, true},  {"legRL", 30, 6, -60, 0, true},  {"spine2", 30, 6, -10, 0},
    {"spine3", 30, 6, -10, 0},
};

// Factors, not absolute values: with `_springForce` 5 and `_damper` 2, spine2 gets 150 and 6.
constexpr RidingSpring kRiding[] = {
    {"armLU", 10, 1}, {"armLL", 10, 1}, {"armRU", 10, 1}, {"armRL", 10, 1},  {"legLU", 20, 2},
    {"legLL", 20, 2}, {"legRU", 20, 2}, {"legRL", 20, 2}, {"footL", 20, 2},  {"footR", 20, 2},
    {"spine2", 30, 3}, {"spine3", 30, 3}, {"head", 20, 2},
};

}  // namespace

std::span<const SegmentSpring> RelaxSprings() { return kRelax; }
std::span<const SegmentSpring> DefenceSprings() { return kDefence; }
std::span<const SegmentSpring> FlySprings() { return kFly; }
std::span<const RidingSpring> RidingSprings() { return kRiding; }

}  // namespace brondix
