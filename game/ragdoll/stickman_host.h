#pragma once
// What the body needs from the attempt around it, split by role: the score and state machine of
// the attempt, the link to the vehicle it rides, the player's settings, and sound and effects.
// The ragdoll owns these interfaces so that the rooms above it (vehicle, level, gameplay)
// implement them without the body including them. Every call defaults to an idle body: nothing
// scored, no state beyond preparation, no vehicle, no sound or effect.
#include "engine/core/math.h"
#include "game/common/game_state.h"
#include "game/common/goal_type.h"
#include "game/common/score_type.h"

namespace bx {
class Object;
}

namespace brondix {

using StickScore = ScoreType;
using StickState = GameState::State;

// Score, goal amounts and the attempt's state machine (rest hand-off, count-down, eject button).
class StickmanScoreHost {
public:
    virtual ~StickmanScoreHost() = default;
    virtual void addScore(float /*amount*/, StickScore /*type*/) {}
    virtual void AddGoal(float /*amount*/, GoalType /*type*/) {}
    virtual bool CheckState(StickState state) { return state == StickState::PREPARE; }
    virtual void EndMove() {}
    virtual void StartMove() {}
    virtual void RungRungRung() {}
    virtual void HideEject() {}
};

// The vehicle of the attempt, if any.
class StickmanVehicleLink {
public:
    virtual ~StickmanVehicleLink() = default;
    virtual bool HasVehicle() { return false; }
    virtual float VehicleTimeSimulate() { return 0; }
    virtual void SetVehicleEngineBroken() {}
};

// The player's switches.
class StickmanSettings {
public:
    virtual ~StickmanSettings() = default;
    virtual bool SlowMoSetting() { return true; }
    virtual bool SoundSetting() { return true; }
};

// Sounds and particle effects of the body.
class StickmanEffects {
public:
    virtual ~StickmanEffects() = default;
    // A random-clip sound object (child of a segment) played at a volume scale.
    virtual void PlaySound(bx::Object* /*randomAudio*/, float /*volume*/) {}
    virtual bool IsSoundPlaying(bx::Object* /*source*/) { return false; }
    virtual void StopSound(bx::Object* /*source*/) {}
    // A vehicle part's hit sound, when the other object of a contact is one.
    virtual bool PlayVehiclePartHit(bx::Object* /*other*/) { return false; }
    virtual void EmitSmoke(bx::Vec3 /*position*/, float /*duration*/) {}
    virtual void EmitBloodTear(bx::Object* /*parent*/, bx::Vec3 /*position*/) {}
    virtual void EmitBloodTrail(bx::Object* /*parent*/, bx::Vec3 /*localPosition*/) {}
};

// Every role at once: what a body is given (the gameplay scene's implementation, or a test's
// recorder).
class StickmanHost : public StickmanScoreHost,
                     public StickmanVehicleLink,
                     public StickmanSettings,
                     public StickmanEffects {};

// The host of a body that was given none: idle in every role.
StickmanHost& IdleStickmanHost();

}  // namespace brondix
