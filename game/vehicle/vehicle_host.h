#pragma once
// What a vehicle needs from the attempt around it: score and goal amounts for its broken parts,
// the player's sound switch, its sounds and its effects. The vehicle owns this interface so that
// the rooms above it implement it without the vehicle including them. Every call defaults to an
// idle ride: nothing scored, sound on but unheard, no effect.
#include "engine/core/math.h"
#include "game/common/goal_type.h"
#include "game/common/score_type.h"

namespace bx {
class Object;
}

namespace brondix {

class VehicleHost {
public:
    virtual ~VehicleHost() = default;
    virtual void addScore(int /*amount*/, ScoreType /*type*/) {}
    virtual void AddGoal(float /*amount*/, GoalType /*type*/) {}
    virtual bool SoundSetting() { return true; }
    // A random-clip sound object (named after its clip set) played once at a volume scale.
    virtual void PlaySound(bx::Object* /*randomAudio*/, float /*volume*/) {}
    // Gear debris of a part that broke off, and dust under a fast wheel; world positions.
    virtual void EmitGears(bx::Vec3 /*position*/, float /*duration*/) {}
    virtual void EmitSmoke(bx::Vec3 /*position*/, float /*duration*/) {}
};

// The host of a vehicle that was given none.
VehicleHost& IdleVehicleHost();

}  // namespace brondix
