/*
 * Feeds FlightTracker one physics step at a time and checks what it reports to a recording host:
 * air and flip scores, goal amounts, and the calls that begin or cancel the end of an attempt. The
 * fixture owns the clock, the seeded random source and the tracker, so successive runs in a test
 * form one continuous timeline. State in the host and tracker carries over until a test resets it,
 * which is why flights are separated by a grounded step.
 */
#include "game/ragdoll/flight_tracker.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "recording_host.h"

namespace brondix {
namespace {

constexpr float kStep = GlobalParameters::PHYSICS_STEP;

class FlightTrackerTest : public ::testing::Test {
protected:
    // Runs `steps` physics steps with the given input, advancing the clock.
    FlightTracker::Result Run(int steps, FlightInput in) {
        // Only the last step's result is returned, so screams are counted along the way. The input
        // is a copy whose time and step length are overwritten here; setting them in a test has no
        // effect.
        FlightTracker::Result r;
        for (int i = 0; i < steps; ++i) {
            now += kStep;
            in.now = now;
            in.stepLength = kStep;
            r = tracker.Step(host, host, random, in);
            if (r.scream) ++screams;
        }
        return r;
    }
    FlightInput Air(float speed = 10) {
        FlightInput in;
        in.grounded = false;
        in.speed = speed;
        return in;
    }
    // Grounded is not set here, so this relies on a default FlightInput being grounded. Both
    // speeds are filled because the tracker looks at the head's separately.
    FlightInput Ground(float speed = 10) {
        FlightInput in;
        in.speed = speed;
        in.headSpeed = speed;
        return in;
    }

    test::RecordingHost host;
    bx::Random random{7};
    FlightTracker tracker;
    double now = 0;
    int screams = 0;
};

TEST_F(FlightTrackerTest, AirAwardGrowsPerHalfSecondAndRestartsAfterLanding) {
    Run(1, Ground());
    Run(int(1.7f / kStep), Air());  // 1.7 s in the air
    EXPECT_EQ(host.Scores(StickScore::Air), (std::vector<float>{100, 200, 300}));
    EXPECT_EQ(tracker.airCount(), 3);
    // The goal grows with each airborne step, not with the awards, so it equals the full flight
    // and not the 1.5 s that were awarded.
    EXPECT_NEAR(host.GoalSum(GoalType::Air), int(1.7f / kStep) * kStep, 1e-4);

    host.Reset();
    Run(10, Ground());
    EXPECT_TRUE(host.Scores(StickScore::Air).empty());
    EXPECT_EQ(host.GoalSum(GoalType::Air), 0);
    Run(int(0.5f / kStep), Air());  // a hop of 0.5 s or less scores nothing
    EXPECT_TRUE(host.Scores(StickScore::Air).empty());
    Run(1, Ground());
    Run(int(1.1f / kStep), Air());
    EXPECT_EQ(host.Scores(StickScore::Air), (std::vector<float>{100, 200}));
    // A bounce starts the awards again; the air of the whole attempt stays counted.
    Run(1, Ground());
    Run(int(0.6f / kStep), Air());
    EXPECT_EQ(host.Scores(StickScore::Air), (std::vector<float>{100, 200, 100}));
    EXPECT_EQ(tracker.airSeconds(), 0.5f);
    EXPECT_EQ(tracker.totalAirSeconds(), 3.0f) << "three, two and one awards of half a second";
    Run(1, Ground());
    Run(2, Air());
    EXPECT_EQ(tracker.totalAirSeconds(), 3.0f) << "a new take-off keeps the air already earned";
}

TEST_F(FlightTrackerTest, AirSecondsNeverExceedTheFlight) {
    // A fall that never lands (a level without a floor) included: 90 s earn 178 awards, 89 s.
    for (float seconds : {0.4f, 1.7f, 10.0f, 90.0f}) {
        // A fresh tracker starts each duration at zero awards, while the clock and the host run
        // on.
        tracker = FlightTracker{};
        Run(1, Ground());
        Run(int(seconds / kStep), Air());
        EXPECT_LE(tracker.airSeconds(), seconds) << seconds;
        EXPECT_GE(tracker.airSeconds(), seconds - 1.0f) << seconds;
    }
}

TEST_F(FlightTrackerTest, ScreamOnlyWithSecondOrThirdAward) {
    // Screams are a matter of chance, so many flights are flown. 0.6 s gives one award, and 1.6 s
    // below goes on to the later ones that may scream.
    for (int i = 0; i < 40; ++i) {
        Run(1, Ground());
        Run(int(0.6f / kStep), Air());
        EXPECT_EQ(tracker.airCount(), 1);
    }
    EXPECT_EQ(screams, 0) << "the first award of a flight never screams";
    for (int i = 0; i < 40; ++i) {
        Run(1, Ground());
        Run(int(1.6f / kStep), Air());
    }
    EXPECT_GT(screams, 0);
}

TEST_F(FlightTrackerTest, FlipsInEitherDirectionAndRockingNeverScores) {
    FlightInput in = Air();
    in.angularZ = 10;  // 36 steps pass 360
    // 36 steps of 10 make exactly 360, which is not yet past a full turn; step 37 scores. The
    // rotation then restarts at 0, so the surplus 10 is not carried into the next flip.
    Run(36, in);
    EXPECT_TRUE(host.Scores(StickScore::Flip).empty());
    Run(1, in);
    EXPECT_EQ(host.Scores(StickScore::Flip), (std::vector<float>{200}));
    EXPECT_EQ(tracker.rotation(), 0);

    in.angularZ = -10;  // the other way needs a fresh 360
    Run(36, in);
    EXPECT_EQ(tracker.flipCount(), 1);
    Run(1, in);
    EXPECT_EQ(host.Scores(StickScore::Flip), (std::vector<float>{200, 400}));
    EXPECT_EQ(host.GoalSum(GoalType::Flips), 2);

    for (int i = 0; i < 200; ++i) {  // rock back and forth: 300 one way, 300 back
        // Thirty steps go up to 300 and the next thirty come back to 0, so the signed sum never
        // passes 360 although far more turning is done in total.
        in.angularZ = (i / 30) % 2 ? -10.0f : 10.0f;
        Run(1, in);
    }
    EXPECT_EQ(tracker.flipCount(), 2);
}

TEST_F(FlightTrackerTest, RestHandOffLooksAtTheReferenceSpeed) {
    // Below 3 counts as resting and exactly 3 as moving. The test sets the host's state by hand
    // between steps; in COUNTENDGAME a slow step must not ask for the end again.
    Run(1, Ground(2.9f));
    EXPECT_EQ(host.endMoves, 1);
    EXPECT_EQ(host.startMoves, 0);
    host.state = StickState::COUNTENDGAME;
    Run(1, Ground(2.9f));
    EXPECT_EQ(host.endMoves, 1);
    Run(1, Ground(3.0f));
    EXPECT_EQ(host.startMoves, 1);
    host.state = StickState::SIMULATING;
    Run(1, Ground(3.0f));
    EXPECT_EQ(host.endMoves, 1);

    for (StickState idle : {StickState::PREPARE, StickState::ENDGAME}) {
        host.Reset();
        host.state = idle;
        // Airborne at speed 0 would otherwise both add to the air goal and look like rest, so this
        // input shows that idle states skip the whole step.
        EXPECT_EQ(Run(5, Air(0)).behaviour, Behaviour::None);
        EXPECT_TRUE(host.goals.empty());
        EXPECT_EQ(host.endMoves, 0);
    }
}

TEST_F(FlightTrackerTest, DistanceAndTopSpeed) {
    Run(1, Ground(25));
    Run(1, Ground(50));
    Run(1, Ground(5));
    // The speeds add up to 80, so each unit of speed is worth 0.004 per step.
    EXPECT_FLOAT_EQ(tracker.totalMeters(), 0.32f);
    EXPECT_FLOAT_EQ(host.GoalSum(GoalType::Meters), 0.32f);
    EXPECT_EQ(tracker.maxVelo(), 50);
}

TEST_F(FlightTrackerTest, BehaviourChoice) {
    struct Case {
        bool grounded;
        float head;
        bool hold;
        bool vehicle;
        float vehicleTime;
        Behaviour want;
    } cases[] = {
        {true, 3.0f, false, false, 0, Behaviour::Relax},    // exactly 3 is relaxed
        {true, 3.01f, false, false, 0, Behaviour::Defence},
        {false, 0, false, false, 0, Behaviour::Fly},
        {false, 0, true, false, 0, Behaviour::Vehicle},
        {true, 9, false, true, 4.9f, Behaviour::Vehicle},  // first 5 s of a vehicle ride even without a grip
        {false, 0, false, true, 5.0f, Behaviour::Fly},
    };
    for (auto& c : cases) {
        host.hasVehicle = c.vehicle;
        host.vehicleTime = c.vehicleTime;
        FlightInput in;
        in.grounded = c.grounded;
        in.headSpeed = c.head;
        in.holdVehicle = c.hold;
        // The general speed is fixed above the rest limit of 3, leaving the head's speed alone to
        // decide between Relax and Defence.
        in.speed = 5;
        EXPECT_EQ(Run(1, in).behaviour, c.want) << c.grounded << " " << c.head << " " << c.hold << " " << c.vehicle;
    }
}

}  // namespace
}  // namespace brondix
