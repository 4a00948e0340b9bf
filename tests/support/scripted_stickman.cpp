/*
 * Plays an attempt from a list of timed phases instead of physics. StartSimulate keeps a given
 * script or draws one from the power, and FixedUpdate then finds the current phase, moves the body
 * along x and reports distance, air time and flips to the controller. The step in which the body
 * stops being airborne calls Land, which deals the damage and bone breaks. When the speed falls
 * below the rest threshold the controller is told to end the move, and it may be told to start it
 * again during the count-down.
 */
#include "tests/support/scripted_stickman.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/common/global_parameters.h"

namespace brondix {

using State = GameState::State;
using ScoreType = PlayerScore::ScoreType;

void RegisterScriptedStickman() { bx::ComponentRegistry::Global().Register<ScriptedStickman>("ScriptedStickman"); }

void ScriptedStickman::OnCreate() { object()->name = "Player"; }

void ScriptedStickman::Read(bx::FieldReader& r) { r("neverRest", neverRest)("restThreshold", restThreshold); }

// At power 1 the launch speed is 40: a flight of about 4 to 4.4 s, a slide of 1.6 s at 14, then a
// hop of 0.6 s at 8. The hop is airborne, so such a throw lands twice.
std::vector<ScriptedStickman::Phase> ScriptedStickman::DrawScript(float power) {
    auto& rnd = bx::engine().random;
    float launch = 8 + 32 * power;
    float flight = 0.6f + 3.4f * power + rnd.Range(0.0f, 0.4f);
    float slide = 0.4f + 1.2f * power;
    std::vector<Phase> s{{flight, launch, true}, {slide, launch * 0.35f, false}};
    // A strong throw bounces once more before it settles.
    if (power > 0.5f) s.push_back({0.6f, launch * 0.2f, true});
    return s;
}

void ScriptedStickman::StartSimulate(float power) {
    _simulating = true;
    _power = power;
    _t = 0;
    // A script that is already there is kept, including one drawn by an earlier launch.
    if (script.empty()) script = DrawScript(power);
    _spin = 360 * (0.4f + 1.4f * power);  // degrees per second in the air
}

void ScriptedStickman::Land() {
    GameplayController* gc = GameplayController::instance;
    if (!gc) return;
    auto& rnd = bx::engine().random;
    int hits = 2 + int(6 * _power) + rnd.Range(0, 3);
    for (int i = 0; i < hits; ++i) {
        float damage = rnd.Range(GlobalParameters::MIN_STICKMAN_DAMAGE, 20 + 60 * _power + 10);
        gc->addScore(int(damage), ScoreType::Damage);
        // A hard hit also breaks a bone for three times its damage in points, until 14 are broken.
        if (damage > GlobalParameters::STICK_DAMAGE_TO_BREAK && _bones < 14) {
            ++_bones;
            gc->addScore(int(damage * 3), ScoreType::Break);
            gc->AddGoal(1, GoalType::Bones);
        }
        if (gc) gc->RungRungRung();
    }
}

void ScriptedStickman::FixedUpdate() {
    if (!_simulating) return;
    GameplayController* gc = GameplayController::instance;
    const float dt = bx::engine().time.fixedDeltaTime;
    _t += dt;

    bool airborne = false;
    // A forced speed leaves airborne false, so forcing it in mid-flight counts as a landing. _t
    // runs on meanwhile, and a release rejoins the script at the later time.
    if (_forced) {
        _speed = _forcedSpeed;
    } else {
        float t = _t;
        // Used once the phases have run out; 5 lies above the default threshold of 3, so the body
        // never rests.
        _speed = neverRest ? 5 : 0;
        for (const Phase& p : script) {
            if (t <= p.seconds) {
                _speed = p.speed;
                airborne = p.airborne;
                break;
            }
            t -= p.seconds;
        }
    }
    if (_wasAirborne && !airborne) Land();
    _wasAirborne = airborne;
    _maxVelo = std::max(_maxVelo, _speed);
    transform().Translate({_speed * dt, 0, 0});

    if (gc) {
        gc->AddGoal(_speed / 250, GoalType::Meters);
        if (airborne) {
            _airTime += dt;
            _airScoreClock += dt;
            gc->AddGoal(dt, GoalType::Air);
            if (_airScoreClock >= 0.5f) {
                // Subtracting keeps the remainder, so the air score does not fall behind over a
                // long flight.
                _airScoreClock -= 0.5f;
                gc->addScore(int(GlobalParameters::STICK_AIR_SCORE), ScoreType::Air);
            }
            _turned += _spin * dt;
            if (_turned >= 360) {
                _turned -= 360;
                ++_flips;
                gc->addScore(int(GlobalParameters::STICK_FLIP_SCORE), ScoreType::Flip);
                gc->AddGoal(1, GoalType::Flips);
            }
        }
        // The rest hand-off of the real body: below the threshold while simulating ends the
        // attempt's motion; moving again during the count-down may resume it.
        if (!gc->CheckState(State::PREPARE) && !gc->CheckState(State::ENDGAME)) {
            // The controller's state guards each call, so EndMove is not repeated while the
            // count-down runs.
            if (_speed < restThreshold && gc->CheckState(State::SIMULATING)) gc->EndMove();
            else if (_speed >= restThreshold && gc->CheckState(State::COUNTENDGAME)) gc->StartMove();
        }
    }
}

}  // namespace brondix
