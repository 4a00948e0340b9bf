#pragma once
// One start pose of the character as read from the pose file: local Euler angles and local
// positions of every segment relative to the character's root, and the aim arrow's head.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace brondix {

// "x:y:z" with decimal numbers; text after a third colon is ignored.
bx::Result<bx::Vec3> stringtoVector3(std::string_view input);

struct StickManPose {
    int VehicleID = -1;
    bx::Vec3 arrowEnd;
    bx::Vec3 spine1, spine2, spine3, LegLU, LegLL, FootL, LegRU, LegRL, FootR, ArmLU, ArmLL, ArmRU, ArmRL, Head;
    bx::Vec3 spine1T, spine2T, spine3T, LegLUT, LegLLT, FootLT, LegRUT, LegRLT, FootRT, ArmLUT, ArmLLT, ArmRUT,
        ArmRLT, HeadT;

    // Builds a record from one JSON object of the pose file; the error names the key at fault.
    static bx::Result<StickManPose> FromJson(const nlohmann::json& record);
    // The "Vehicle" value of a record, written as a string of digits or as a number.
    static bx::Result<int> VehicleOf(const nlohmann::json& record);
};

// The poses of one vehicle id (-1: none), in file order. A record that cannot be built stops the
// loading there with a log line naming `file` and the place in it; the records before it are kept.
std::vector<StickManPose> LoadStickManPoses(const nlohmann::json& poseFile, int vehicleId,
                                            const std::string& file = "StickManPose");

// Every fault of a pose file, one line each as "FILE:/RECORD/KEY: what", for the content check;
// a record's vehicle must lie between the two ids given.
std::vector<std::string> CheckStickManPoseFile(const nlohmann::json& poseFile, const std::string& file,
                                               int lowestVehicle, int highestVehicle);

}  // namespace brondix
