#pragma once
// A stand-in character without physics: a scripted body that flies, lands, slides and comes to
// rest, reporting score and goal amounts through the controller as the real ragdoll does, and
// handing the end of the attempt over with EndMove / StartMove at its rest threshold. Tests
// script its speed directly; `brondix sim --double` plays it in place of the ragdoll.
#include <vector>

#include "game/ragdoll/stickman.h"

namespace brondix {

// Registers the stand-in under its type name "ScriptedStickman".
void RegisterScriptedStickman();

class ScriptedStickman : public Stickman {
public:
    // One stretch of the script: how long, how fast the reference segment moves, airborne or not.
    struct Phase {
        float seconds;
        float speed;
        bool airborne;
    };
    // Explicit script; empty: one is drawn from the power and the seeded random service at launch.
    std::vector<Phase> script;
    // Keep moving for ever once the script is over (never comes to rest).
    bool neverRest = false;
    float restThreshold = 3;

    void OnCreate() override;
    void FixedUpdate() override;
    void Update() override {}
    void Read(bx::FieldReader& r) override;

    void StartSimulate(float power) override;
    void Eject() override { ejected = true; }
    bool IsSimulating() const override { return _simulating; }
    float MaxVelo() const override { return _maxVelo; }
    float TotalAirTime() const override { return _airTime; }
    int TotalFlipCount() const override { return _flips; }
    int TotalBoneBreaksCount() const override { return _bones; }

    // Tests: set the reference segment's speed directly (overrides the script while set).
    void ForceSpeed(float speed) { _forced = true; _forcedSpeed = speed; }
    void ReleaseSpeed() { _forced = false; }
    float speed() const { return _speed; }
    float power() const { return _power; }  // what the throw was launched with
    bool ejected = false;

private:
    void Land();
    std::vector<Phase> DrawScript(float power);

    bool _simulating = false;
    bool _forced = false;
    float _forcedSpeed = 0;
    float _speed = 0;
    float _t = 0;
    float _power = 0;
    float _maxVelo = 0;
    float _airTime = 0;
    float _airScoreClock = 0;
    float _spin = 0, _turned = 0;
    int _flips = 0;
    int _bones = 0;
    bool _wasAirborne = false;
};

}  // namespace brondix
