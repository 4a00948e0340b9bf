#pragma once
// The muscle behaviours' springs, per segment. A fixed spring holds one target; an alternating one
// switches between target A and target B, each held for its duration.
#include <span>

namespace brondix {

struct SegmentSpring {
    const char* segment;
    float spring;
    float damper;
    float targetA;
    float targetB;       // used only when `alternate`
    bool alternate = false;
};

// How the riding set scales the character's `_springForce` and `_damper` for one segment.
struct RidingSpring {
    const char* segment;
    float springScale;
    float damperScale;
};

std::span<const SegmentSpring> RelaxSprings();
std::span<const SegmentSpring> DefenceSprings();
std::span<const SegmentSpring> FlySprings();
std::span<const RidingSpring> RidingSprings();

}  // namespace brondix
