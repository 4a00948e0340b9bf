/*
 * Advances a thrown body's statistics by one physics step and picks its muscle behaviour. Step
 * works only while the host is in one of the two running states, and each step builds on the
 * grounded flag, air clock and rotation sum left by the previous one.
 */
#include "game/ragdoll/flight_tracker.h"

#include <cmath>

#include "engine/core/random.h"

namespace brondix {

FlightTracker::Result FlightTracker::Step(StickmanScoreHost& host, StickmanVehicleLink& vehicle, bx::Random& random,
                                          const FlightInput& in) {
    Result out;
    bool simulating = host.CheckState(StickState::SIMULATING);
    bool counting = host.CheckState(StickState::COUNTENDGAME);
    if (!simulating && !counting) return out;
    const float v = in.speed;

    // Rest hand-off: the controller runs the count-down; only the reference segment decides.
    if (v < checkVelocityEnd && simulating)
        host.EndMove();
    else if (v >= checkVelocityEnd && counting)
        host.StartMove();

    // The old flag is needed to spot the moment of take-off, which restarts the air clock and the
    // award count.
    bool wasGrounded = _isGrounded;
    _isGrounded = in.grounded;
    if (wasGrounded && !_isGrounded) {
        _startAirTime = in.now;
        _airCount = 0;
    }

    // Restarting the clock makes awards repeat, each worth more: the first pays 1 x
    // STICK_AIR_SCORE, the second 2 x.
    if (!_isGrounded && in.now - _startAirTime > AIR_AWARD_SECONDS) {
        _startAirTime = in.now;
        host.addScore(float(_airCount + 1) * GlobalParameters::STICK_AIR_SCORE, StickScore::Air);
        ++_airCount;
        ++_airAwards;
        if (random.Range(2, 4) == _airCount) out.scream = true;
    }
    if (!_isGrounded) host.AddGoal(in.stepLength, GoalType::Air);

    // The signed sum of raw angular speeds, one per step: rocking cancels out.
    _rotation += in.angularZ;
    // At a steady 10 per step the sum is 360 after 36 steps, which is not enough; the 37th counts
    // the flip.
    if (std::fabs(_rotation) > 360.0f) {
        _rotation = 0;
        host.addScore(float(_flipCount + 1) * GlobalParameters::STICK_FLIP_SCORE, StickScore::Flip);
        ++_flipCount;
        host.AddGoal(1, GoalType::Flips);
    }

    _totalMeters += v / 250.0f;
    host.AddGoal(v / 250.0f, GoalType::Meters);
    if (v > _maxVelo) _maxVelo = v;

    if (in.holdVehicle || (vehicle.HasVehicle() && vehicle.VehicleTimeSimulate() < 5.0f))
        out.behaviour = Behaviour::Vehicle;
    else if (_isGrounded)
        out.behaviour = in.headSpeed > checkVelocityEnd ? Behaviour::Defence : Behaviour::Relax;
    else
        out.behaviour = Behaviour::Fly;
    return out;
}

}  // namespace brondix
