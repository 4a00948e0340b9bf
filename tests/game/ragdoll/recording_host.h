/*
 * Stands in for the game around a ragdoll. Reports are appended to lists or counted, while
 * questions are answered from public fields that a test sets beforehand. A test typically sets the
 * fields, acts on the body, then reads the lists or their sums, calling Reset between steps to
 * drop earlier reports.
 */
#pragma once
// A host that records what the body reports, with settable state and settings.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "game/ragdoll/stickman_host.h"

namespace brondix::test {

class RecordingHost : public StickmanHost {
public:
    // CheckState compares with this for equality, so by default the body is told that the
    // simulation is running.
    StickState state = StickState::SIMULATING;
    bool hasVehicle = false;
    float vehicleTime = 0;
    bool slowMo = true;
    bool sound = true;

    // Stored as type first and amount second, the reverse of the addScore and AddGoal arguments,
    // and kept in the order reported.
    std::vector<std::pair<StickScore, float>> scores;
    std::vector<std::pair<GoalType, float>> goals;
    std::vector<std::pair<std::string, float>> sounds;  // sound object name, volume
    int endMoves = 0, startMoves = 0, rungs = 0, hideEjects = 0, engineBroken = 0, smokes = 0, tears = 0;

    void addScore(float amount, StickScore type) override { scores.emplace_back(type, amount); }
    void AddGoal(float amount, GoalType type) override { goals.emplace_back(type, amount); }
    bool CheckState(StickState s) override { return s == state; }
    void EndMove() override { ++endMoves; }
    void StartMove() override { ++startMoves; }
    void RungRungRung() override { ++rungs; }
    void HideEject() override { ++hideEjects; }
    bool HasVehicle() override { return hasVehicle; }
    float VehicleTimeSimulate() override { return vehicleTime; }
    void SetVehicleEngineBroken() override { ++engineBroken; }
    bool SlowMoSetting() override { return slowMo; }
    bool SoundSetting() override { return sound; }
    // Records the request without setting playing; a test that needs a sound in progress sets that
    // flag itself. A null object is stored under an empty name.
    void PlaySound(bx::Object* o, float volume) override { sounds.emplace_back(o ? o->name : "", volume); }
    bool IsSoundPlaying(bx::Object*) override { return playing; }
    // One flag serves every sound, so stopping any object ends whatever the test had marked as
    // playing.
    void StopSound(bx::Object*) override {
        playing = false;
        ++stops;
    }
    bool playing = false;
    int stops = 0;
    bool PlayVehiclePartHit(bx::Object*) override { return false; }
    void EmitSmoke(bx::Vec3, float) override { ++smokes; }
    void EmitBloodTear(bx::Object*, bx::Vec3) override { ++tears; }
    void EmitBloodTrail(bx::Object*, bx::Vec3) override {}

    // Amounts of one type in the order they were reported, so tests can compare whole sequences.
    // Empty when there was none.
    std::vector<float> Scores(StickScore type) const {
        std::vector<float> out;
        for (auto& [t, v] : scores)
            if (t == type) out.push_back(v);
        return out;
    }
    float GoalSum(GoalType type) const {
        float s = 0;
        for (auto& [t, v] : goals)
            if (t == type) s += v;
        return s;
    }
    // Drops reports only. The state, vehicle and settings fields stay as the test set them, and so
    // do playing and stops.
    void Reset() {
        scores.clear();
        goals.clear();
        sounds.clear();
        endMoves = startMoves = rungs = hideEjects = engineBroken = smokes = tears = 0;
    }
};

}  // namespace brondix::test
