/*
 * Reads character poses from JSON, where each record names a vehicle and gives its vectors as
 * colon-separated text. Build does the work for one record: it takes the vehicle from VehicleOf,
 * then passes each listed key through stringtoVector3, stopping at the first fault. FromJson, the
 * checker and the loader share it but treat faults differently: the checker notes one per bad
 * record and goes on, while the loader logs the fault and stops, keeping the poses already read.
 */
#include "game/ragdoll/stickman_pose.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace brondix {

namespace {

// Succeeds only if the whole trimmed text is a number, so "1.5x" fails although its start would
// parse.
bool ParseFloat(std::string_view text, float& out) {
    // Surrounding blanks are tolerated; a leading '+' is a plain sign.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so it has to be removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Splits on colons: "1:2.5:-3" gives (1, 2.5, -3), while "1:2" fails at the second part for want
// of another colon. The third part ends at the next colon or at the end of the text, and what
// follows such a colon is not read. Part numbers in the messages count from 0.
bx::Result<bx::Vec3> stringtoVector3(std::string_view input) {
    float v[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t colon = input.find(':', start);
        if (i < 2 && colon == std::string_view::npos)
            return bx::Error{fmt::format("\"{}\" has fewer than three parts", input)};
        std::string_view piece = input.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
        if (!ParseFloat(piece, v[i]))
            return bx::Error{fmt::format("\"{}\": part {} is not a number", input, i)};
        start = colon == std::string_view::npos ? input.size() : colon + 1;
    }
    return bx::Vec3{v[0], v[1], v[2]};
}

// Accepts a JSON integer or a string that is entirely one, so 7 and "7" both give 7. A fractional
// number such as 7.0, a padded " 7" and an empty string are errors.
bx::Result<int> StickManPose::VehicleOf(const nlohmann::json& record) {
    if (!record.is_object()) return bx::Error{"the record is not a JSON object"};
    auto it = record.find("Vehicle");
    if (it == record.end()) return bx::Error{"key \"Vehicle\" is missing"};
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        int id = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return id;
    }
    return bx::Error{"key \"Vehicle\" is not an integer"};
}

namespace {

// A record's fault: the key at fault (empty for the record itself) and what is wrong with it.
struct Fault {
    std::string key;
    std::string message;
};

// Fills p as it goes, so after a fault p may be half written and must be discarded. No fault means
// that every listed key was present and parsed.
std::optional<Fault> Build(const nlohmann::json& record, StickManPose& p) {
    auto vehicle = StickManPose::VehicleOf(record);
    // This also turns away a record that is not an object, so the key lookups below can rely on
    // having one. Such a fault gets an empty key, as it concerns the record itself.
    if (!vehicle) return Fault{record.is_object() ? "Vehicle" : "", vehicle.error()};
    p.VehicleID = vehicle.value();
    const std::pair<const char*, bx::Vec3 StickManPose::*> keys[] = {
        {"Arrow", &StickManPose::arrowEnd},  {"Spine1", &StickManPose::spine1}, {"Spine2", &StickManPose::spine2},
        {"Spine3", &StickManPose::spine3},   {"Head", &StickManPose::Head},     {"LegLU", &StickManPose::LegLU},
        {"LegLL", &StickManPose::LegLL},     {"FootL", &StickManPose::FootL},   {"LegRU", &StickManPose::LegRU},
        {"LegRL", &StickManPose::LegRL},     {"FootR", &StickManPose::FootR},   {"ArmLU", &StickManPose::ArmLU},
        {"ArmLL", &StickManPose::ArmLL},     {"ArmRU", &StickManPose::ArmRU},   {"ArmRL", &StickManPose::ArmRL},
        {"Spine1T", &StickManPose::spine1T}, {"Spine2T", &StickManPose::spine2T}, {"Spine3T", &StickManPose::spine3T},
        {"HeadT", &StickManPose::HeadT},     {"LegLUT", &StickManPose::LegLUT}, {"LegLLT", &StickManPose::LegLLT},
        {"FootLT", &StickManPose::FootLT},   {"LegRUT", &StickManPose::LegRUT}, {"LegRLT", &StickManPose::LegRLT},
        {"FootRT", &StickManPose::FootRT},   {"ArmLUT", &StickManPose::ArmLUT}, {"ArmLLT", &StickManPose::ArmLLT},
        {"ArmRUT", &StickManPose::ArmRUT},   {"ArmRLT", &StickManPose::ArmRLT},
    };
    // Each entry pairs a JSON key with a pointer to the member it fills; a key added to this table
    // becomes mandatory in every record.
    for (auto& [key, field] : keys) {
        auto it = record.find(key);
        if (it == record.end()) return Fault{key, fmt::format("key \"{}\" is missing", key)};
        if (!it->is_string()) return Fault{key, fmt::format("key \"{}\" is not a vector text", key)};
        auto v = stringtoVector3(it->get_ref<const std::string&>());
        if (!v) return Fault{key, fmt::format("key \"{}\": {}", key, v.error())};
        p.*field = v.value();
    }
    return std::nullopt;
}

// Gives "poses.json:/3/HeadT" for a fault at a key, and "poses.json:/3" when the key is empty.
std::string PathOf(const std::string& file, size_t index, const Fault& f) {
    return fmt::format("{}:/{}{}{}", file, index, f.key.empty() ? "" : "/", f.key);
}

}  // namespace

bx::Result<StickManPose> StickManPose::FromJson(const nlohmann::json& record) {
    StickManPose p;
    if (auto fault = Build(record, p)) return bx::Error{fault->message};
    return p;
}

// An empty result means no faults were found. Both vehicle bounds are inclusive, and the range is
// tested only on records that could be built.
std::vector<std::string> CheckStickManPoseFile(const nlohmann::json& poseFile, const std::string& file,
                                               int lowestVehicle, int highestVehicle) {
    std::vector<std::string> errors;
    if (!poseFile.is_array()) {
        errors.push_back(file + ": expected an array of pose records");
        return errors;
    }
    for (size_t i = 0; i < poseFile.size(); ++i) {
        StickManPose p;
        if (auto fault = Build(poseFile[i], p))
            errors.push_back(PathOf(file, i, *fault) + ": " + fault->message);
        else if (p.VehicleID < lowestVehicle || p.VehicleID > highestVehicle)
            errors.push_back(fmt::format("{}:/{}/Vehicle: vehicle {} is not one of {} to {}", file, i, p.VehicleID,
                                         lowestVehicle, highestVehicle));
    }
    return errors;
}

std::vector<StickManPose> LoadStickManPoses(const nlohmann::json& poseFile, int vehicleId, const std::string& file) {
    std::vector<StickManPose> out;
    if (!poseFile.is_array()) {
        bx::Log().warn("pose file {}: the top-level value is not an array; no poses", file);
        return out;
    }
    for (size_t i = 0; i < poseFile.size(); ++i) {
        const nlohmann::json& record = poseFile[i];
        auto vehicle = StickManPose::VehicleOf(record);
        // Records for other vehicles are skipped before their vectors are looked at, so a bad
        // vector there does not stop loading. An unreadable vehicle is not skipped: it falls
        // through to Build, which reports it.
        if (vehicle && vehicle.value() != vehicleId) continue;
        StickManPose pose;
        if (auto fault = Build(record, pose)) {
            bx::Log().error("pose file {}: record {} cannot be built ({}); loading stops there with {} pose(s)",
                            PathOf(file, i, *fault), i, fault->message, out.size());
            // Later records are not tried, even good ones. If the wanted vehicle's records are
            // good, bad, good, the result holds one pose.
            break;
        }
        out.push_back(pose);
    }
    if (out.empty())
        bx::Log().warn("pose file {}: no pose for vehicle {}; the character keeps its template pose", file, vehicleId);
    return out;
}

}  // namespace brondix
