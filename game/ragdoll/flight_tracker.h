#pragma once
// The per-step bookkeeping of a thrown body: rest hand-off, take-off, air award, air goal, flips,
// distance, top speed and the muscle behaviour to use. It reads plain numbers so the rules do not
// depend on the physics that produced them.
#include "game/common/global_parameters.h"
#include "game/ragdoll/stickman_host.h"

namespace bx {
class Random;
}

namespace brondix {

enum class Behaviour { None = -1, Relax = 0, Defence = 1, Fly = 2, Vehicle = 3 };

struct FlightInput {
    double now = 0;           // game time of the step
    float stepLength = GlobalParameters::PHYSICS_STEP;
    float speed = 0;          // reference segment's speed
    float angularZ = 0;       // reference segment's angular speed about z, radians per second
    float headSpeed = 0;
    bool grounded = true;
    bool holdVehicle = false;
};

class FlightTracker {
public:
    // Air is awarded for every stretch in the air longer than this.
    static constexpr double AIR_AWARD_SECONDS = 0.5;
    float checkVelocityEnd = 3.0f;

    struct Result {
        Behaviour behaviour = Behaviour::None;  // None: the attempt is not running, nothing was done
        bool scream = false;                    // an air award asked for a scream
    };
    // One physics step of a thrown body: score, goals and the rest hand-off go to `host`.
    Result Step(StickmanScoreHost& host, StickmanVehicleLink& vehicle, bx::Random& random, const FlightInput& in);

    void StartAir(double now) { _startAirTime = now; }

    bool IsGrounded() const { return _isGrounded; }
    void SetGrounded(bool on) { _isGrounded = on; }
    int airCount() const { return _airCount; }
    // The awarded air of the current flight in seconds: at most the flight's length.
    float airSeconds() const { return float(_airCount * AIR_AWARD_SECONDS); }
    // The awarded air of every flight so far: what the end panel shows beside the air score, which
    // sums the awards of every flight too.
    float totalAirSeconds() const { return float(_airAwards * AIR_AWARD_SECONDS); }
    double startAirTime() const { return _startAirTime; }
    float rotation() const { return _rotation; }
    int flipCount() const { return _flipCount; }
    float totalMeters() const { return _totalMeters; }
    float maxVelo() const { return _maxVelo; }

private:
    bool _isGrounded = true;
    double _startAirTime = 0;
    int _airCount = 0;
    int _airAwards = 0;
    float _rotation = 0;
    int _flipCount = 0;
    float _totalMeters = 0;
    float _maxVelo = 0;
};

}  // namespace brondix
