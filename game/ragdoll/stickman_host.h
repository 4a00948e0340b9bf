#pragma once
// What the body needs from the attempt around it: score, goals, the state machine, vibration, the
// vehicle, the settings switches and the particle service. The game's implementation forwards to
// the gameplay controller; tests plug in a recorder. Every call defaults to an idle body: nothing
// scored, no state beyond preparation, no sound or effect.
#include "engine/core/math.h"
#include "game/gameplay/game_state.h"
#include "game/gameplay/goal.h"
#include "game/gameplay/player_score.h"

namespace bx {
class Object;
}

namespace brondix {

using StickScore = PlayerScore::ScoreType;
using StickState = GameState::State;

class StickmanHost {
public:
    virtual ~StickmanHost() = default;

    virtual void addScore(float /*amount*/, StickScore /*type*/) {}
    virtual void AddGoal(float /*amount*/, GoalType /*type*/) {}
    virtual bool CheckState(StickState state) { return state == StickState::PREPARE; }
    virtual void EndMove() {}
    virtual void StartMove() {}
    virtual void RungRungRung() {}
    virtual void HideEject() {}

    // The vehicle of the attempt, if any.
    virtual bool HasVehicle() { return false; }
    virtual float VehicleTimeSimulate() { return 0; }
    virtual void SetVehicleEngineBroken() {}

    virtual bool SlowMoSetting() { return true; }
    virtual bool SoundSetting() { return true; }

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

// The host the game uses (the gameplay controller); a body without another host falls back to it.
StickmanHost& ControllerStickmanHost();

}  // namespace brondix
