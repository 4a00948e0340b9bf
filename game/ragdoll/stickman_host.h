#pragma once
// What the body needs from the attempt around it: score, goals, the state machine, vibration, the
// vehicle, the settings switches and the particle service. The game's implementation forwards to
// the gameplay controller; tests plug in a recorder.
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

    virtual void addScore(float amount, StickScore type) = 0;
    virtual void AddGoal(float amount, GoalType type) = 0;
    virtual bool CheckState(StickState state) = 0;
    virtual void EndMove() = 0;
    virtual void StartMove() = 0;
    virtual void RungRungRung() = 0;
    virtual void HideEject() = 0;

    // The vehicle of the attempt, if any.
    virtual bool HasVehicle() = 0;
    virtual float VehicleTimeSimulate() = 0;
    virtual void SetVehicleEngineBroken() = 0;

    virtual bool SlowMoSetting() = 0;
    virtual bool SoundSetting() = 0;

    // A random-clip sound object (child of a segment) played at a volume scale.
    virtual void PlaySound(bx::Object* randomAudio, float volume) = 0;
    virtual bool IsSoundPlaying(bx::Object* source) = 0;
    virtual void StopSound(bx::Object* source) = 0;
    // A vehicle part's hit sound, when the other object of a contact is one.
    virtual bool PlayVehiclePartHit(bx::Object* other) = 0;
    virtual void EmitSmoke(bx::Vec3 position, float duration) = 0;
    virtual void EmitBloodTear(bx::Object* parent, bx::Vec3 position) = 0;
    virtual void EmitBloodTrail(bx::Object* parent, bx::Vec3 localPosition) = 0;
};

// The host the game uses (the gameplay controller); a body without another host falls back to it.
StickmanHost& ControllerStickmanHost();

}  // namespace brondix
