/*
 * Supplies compile-time numbers and no behaviour, read through the struct's name without an
 * instance. The first groups are single values; from the score line on they come as BASE, LEVEL
 * and MAX triples, one for each kind in GoalType. In each triple BASE lies below MAX, which an
 * edit has to preserve if MAX is to work as a cap.
 */
#pragma once
// Game-wide constants: the frame the gameplay scene runs at, and the tuning shared by the body,
// the vehicle and the goal ladder.
#include <cstdint>

namespace brondix {

struct GlobalParameters {
    // The gameplay scene's target frame rate and fixed physics step.
    static constexpr int TARGET_FRAME_RATE = 90;
    // About 55.6 steps a second against a frame of about 0.0111 s, so steps and frames don't pair
    // up one to one.
    static constexpr float PHYSICS_STEP = 0.018f;

    static constexpr float STICK_BREAK_FORCE = 100000;
    static constexpr float VEHICLE_BREAK_FORCE = 50000;
    static constexpr float HOLDER_BREAK_FORCE = 2000;
    static constexpr float MIN_SIMULATE_FORCE = 40;
    static constexpr float MAX_SIMULATE_FORCE = 300;
    static constexpr float MIN_STICKMAN_DAMAGE = 20;
    static constexpr float STICK_DAMAGE_TO_BREAK = 50;
    static constexpr float STICK_AIR_SCORE = 100;
    static constexpr float STICK_FLIP_SCORE = 200;

    // The 64-bit type keeps a product with an int from overflowing before it is capped: 10,000,000
    // * 250 is 2,500,000,000, beyond a 32-bit int.
    static constexpr int64_t BASE_SCORE = 1000, LEVEL_SCORE = 250, MAX_SCORE = 50000;
    // From here on BASE and MAX are int while LEVEL stays 64-bit, so a sum using LEVEL is 64-bit
    // too, and std::min against MAX needs its type spelled out.
    static constexpr int BASE_BONE = 1;
    static constexpr int64_t LEVEL_BONE = 1;
    static constexpr int MAX_BONE = 12;
    static constexpr int BASE_FLIP = 1;
    static constexpr int64_t LEVEL_FLIP = 1;
    static constexpr int MAX_FLIP = 10;
    static constexpr int BASE_AIR = 2;
    static constexpr int64_t LEVEL_AIR = 1;
    static constexpr int MAX_AIR = 15;
    static constexpr int BASE_VEHICLE_PARTS = 1;
    static constexpr int64_t LEVEL_VEHICLE_PARTS = 1;
    static constexpr int MAX_VEHICLE_PARTS = 5;
    static constexpr int BASE_WITHOUT_VEHICLE = 500;
    static constexpr int64_t LEVEL_WITHOUT_VEHICLE = 150;
    static constexpr int MAX_WITHOUT_VEHICLE = 10000;
    static constexpr int BASE_VELOCITY = 20;
    static constexpr int64_t LEVEL_VELOCITY = 5;
    static constexpr int MAX_VELOCITY = 100;
    static constexpr int BASE_TNT = 1;
    static constexpr int64_t LEVEL_TNT = 1;
    static constexpr int MAX_TNT = 10;
    static constexpr int BASE_ARROWS = 1;
    static constexpr int64_t LEVEL_ARROWS = 1;
    static constexpr int MAX_ARROWS = 10;
    static constexpr int BASE_SAWS = 20;
    static constexpr int64_t LEVEL_SAWS = 10;
    static constexpr int MAX_SAWS = 200;
    static constexpr int BASE_ALIVE = 200;
    static constexpr int64_t LEVEL_ALIVE = 200;
    static constexpr int MAX_ALIVE = 25000;
    static constexpr int BASE_METERS = 30;
    static constexpr int64_t LEVEL_METERS = 20;
    static constexpr int MAX_METERS = 250;
};

}  // namespace brondix
