/*
 * Turns a posed copy of the character into one line of JSON, and applies stored poses to it.
 * DressAsDoll prepares the root: it adds the parts, fills the TransformGetter and links the
 * generator to the doll. GeneratePose then collects the parts afresh through FakeAwake, checks the
 * references and reads local transforms into the record. SetPose and DressAsDoll look segments up
 * by the Stickman name constants, while the record uses key strings of its own.
 */
#include "game/ragdoll/doll.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/ragdoll/stickman.h"

namespace brondix {

// A null doll only clears the owner. A part already directly under the root is left alone, so
// repeated FakeAwake calls do not re-parent it.
void DollPart::Init(Doll* doll) {
    _doll = doll;
    if (doll && object()->parent() != doll->object()) object()->SetParent(doll->object(), true);
}

// A failed search returns before any part is moved; `_parts` then still holds what was found up to
// the duplicate.
bx::Result<void> Doll::FakeAwake() {
    _parts.clear();
    if (auto found = FindParts(object()); !found.ok()) return found;
    // Re-attached after the walk, so moving a part does not disturb the child order being walked.
    for (auto& [name, part] : _parts) part->Init(this);
    return {};
}

// An object without a DollPart ends the walk on its branch, so parts below it are not collected.
// The map is shared by the whole recursion, which makes names unique across the doll and not just
// among siblings.
bx::Result<void> Doll::FindParts(bx::Object* parent) {
    for (size_t i = 0; i < parent->childCount(); ++i) {
        bx::Object* child = parent->Child(i);
        auto* part = child->GetComponent<DollPart>();
        if (!part) continue;
        if (!_parts.emplace(child->name, part).second)
            return bx::Error{fmt::format("doll: two parts are named \"{}\"", child->name)};
        if (auto deeper = FindParts(child); !deeper.ok()) return deeper;
    }
    return {};
}

// Both tables point into `pose` and are used only during the call. A name without an object is
// skipped silently, so an incomplete doll takes the values it has segments for.
void Doll::SetPose(const StickManPose& pose) {
    bx::Object* root = object();
    if (bx::Object* end = ArrowEnd.get()) end->transform.SetLocalPosition(pose.arrowEnd);
    const std::pair<const char*, const bx::Vec3*> angles[] = {
        {Stickman::Head, &pose.Head},   {Stickman::Spine1, &pose.spine1}, {Stickman::Spine2, &pose.spine2},
        {Stickman::Spine3, &pose.spine3}, {Stickman::ArmLU, &pose.ArmLU}, {Stickman::ArmLL, &pose.ArmLL},
        {Stickman::ArmRU, &pose.ArmRU}, {Stickman::ArmRL, &pose.ArmRL},   {Stickman::LegLU, &pose.LegLU},
        {Stickman::LegLL, &pose.LegLL}, {Stickman::FootL, &pose.FootL},   {Stickman::LegRU, &pose.LegRU},
        {Stickman::LegRL, &pose.LegRL}, {Stickman::FootR, &pose.FootR},
    };
    const std::pair<const char*, const bx::Vec3*> places[] = {
        {Stickman::Head, &pose.HeadT},    {Stickman::Spine1, &pose.spine1T}, {Stickman::Spine2, &pose.spine2T},
        {Stickman::Spine3, &pose.spine3T}, {Stickman::ArmLU, &pose.ArmLUT},  {Stickman::ArmLL, &pose.ArmLLT},
        {Stickman::LegLU, &pose.LegLUT},  {Stickman::LegLL, &pose.LegLLT},   {Stickman::FootL, &pose.FootLT},
        {Stickman::ArmRU, &pose.ArmRUT},  {Stickman::ArmRL, &pose.ArmRLT},   {Stickman::LegRU, &pose.LegRUT},
        {Stickman::LegRL, &pose.LegRLT},  {Stickman::FootR, &pose.FootRT},
    };
    for (auto& [name, euler] : angles)
        if (bx::Object* o = root->Find(name)) o->transform.SetLocalEulerAngles(*euler);
    for (auto& [name, p] : places)
        if (bx::Object* o = root->Find(name)) o->transform.SetLocalPosition(*p);
}

namespace {

// A float in its shortest text, with negative zero as 0.
float Plain(float v) { return v == 0 ? 0.0f : v; }

// Colon-separated components: (1.5, -0.0, -2) becomes 1.5:0:-2.
std::string VectorText(bx::Vec3 v) { return fmt::format("{}:{}:{}", Plain(v.x), Plain(v.y), Plain(v.z)); }

// Angles read back from a rotation carry float noise (3.9999993 for 4); a ten-thousandth of a
// degree is far below anything a pose shows.
std::string AngleText(bx::Vec3 deg) {
    // Rounds in double and narrows last, so the shortest text stays short: 3.9999993 becomes
    // 39999.993, rounds to 40000 and prints as 4. A tiny negative such as -0.00001 rounds to
    // negative zero, which Plain then clears.
    auto snap = [](float d) { return float(std::round(double(d) * 1e4) / 1e4); };
    return VectorText({snap(deg.x), snap(deg.y), snap(deg.z)});
}

}  // namespace

std::optional<std::string> PoseGenerator::GeneratePose() {
    Doll* d = doll.get();
    if (!d) {
        bx::Log().error("No doll! Cant generate");
        return std::nullopt;
    }
    // Has to precede the reads below: a segment's local values are relative to the root only once
    // it hangs directly under it.
    if (auto awake = d->FakeAwake(); !awake.ok()) {
        bx::Log().error("{}", awake.error());
        return std::nullopt;
    }
    auto* getter = d->GetComponent<TransformGetter>();
    if (!getter) {
        bx::Log().error("doll: no TransformGetter on \"{}\"", d->object()->name);
        return std::nullopt;
    }
    const std::pair<const char*, const bx::Ref<bx::Object>*> segments[] = {
        {"Spine1", &getter->spine1}, {"Spine2", &getter->spine2}, {"Spine3", &getter->spine3},
        {"Head", &getter->Head},     {"ArmLU", &getter->ArmLU},   {"ArmLL", &getter->ArmLL},
        {"ArmRU", &getter->ArmRU},   {"ArmRL", &getter->ArmRL},   {"LegLU", &getter->LegLU},
        {"LegLL", &getter->LegLL},   {"FootL", &getter->FootL},   {"LegRU", &getter->LegRU},
        {"LegRL", &getter->LegRL},   {"FootR", &getter->FootR},
    };
    bx::Object* arrow = getter->arrowEnd.get();
    if (!arrow) {
        bx::Log().error("doll: the aim arrow's head is not set");
        return std::nullopt;
    }
    // Every reference is checked before the record is started, so a failed call logs an error and
    // no partial record.
    for (auto& [key, ref] : segments)
        if (!ref->get()) {
            bx::Log().error("doll: segment \"{}\" is not set", key);
            return std::nullopt;
        }
    // The ordered variant keeps insertion order, so the line runs Vehicle, Arrow, fourteen angles,
    // fourteen positions; the plain json type would sort the keys.
    nlohmann::ordered_json record;
    record["Vehicle"] = std::to_string(getter->VehicleID);
    record["Arrow"] = VectorText(arrow->transform.localPosition());
    for (auto& [key, ref] : segments) record[key] = AngleText(ref->get()->transform.localEulerAngles());
    // The suffix keeps a segment's position apart from its angles: Head holds the rotation, HeadT
    // the place.
    for (auto& [key, ref] : segments)
        record[std::string(key) + "T"] = VectorText(ref->get()->transform.localPosition());
    std::string line = record.dump();
    bx::Log().info("{}", line);
    return line;
}

// Components already present are reused, so a root can be dressed again, for example with another
// `vehicleId`. After an error the segments handled before the missing one keep their new parts.
bx::Result<PoseGenerator*> DressAsDoll(bx::Object* root, bx::Object* arrowEnd, int vehicleId) {
    auto* getter = root->GetComponent<TransformGetter>();
    if (!getter) getter = root->AddComponent<TransformGetter>();
    getter->VehicleID = vehicleId;
    getter->arrowEnd = arrowEnd;
    const std::pair<const char*, bx::Ref<bx::Object> TransformGetter::*> segments[] = {
        {Stickman::Spine1, &TransformGetter::spine1}, {Stickman::Spine2, &TransformGetter::spine2},
        {Stickman::Spine3, &TransformGetter::spine3}, {Stickman::LegLU, &TransformGetter::LegLU},
        {Stickman::LegLL, &TransformGetter::LegLL},   {Stickman::FootL, &TransformGetter::FootL},
        {Stickman::LegRU, &TransformGetter::LegRU},   {Stickman::LegRL, &TransformGetter::LegRL},
        {Stickman::FootR, &TransformGetter::FootR},   {Stickman::ArmLU, &TransformGetter::ArmLU},
        {Stickman::ArmLL, &TransformGetter::ArmLL},   {Stickman::ArmRU, &TransformGetter::ArmRU},
        {Stickman::ArmRL, &TransformGetter::ArmRL},   {Stickman::Head, &TransformGetter::Head},
    };
    for (auto& [name, field] : segments) {
        bx::Object* segment = root->FindDeep(name);
        if (!segment || segment == root) return bx::Error{fmt::format("doll: no segment \"{}\" below \"{}\"", name, root->name)};
        // Must happen before FakeAwake below, whose walk stops at objects without a part.
        if (!segment->GetComponent<DollPart>()) segment->AddComponent<DollPart>();
        getter->*field = segment;
    }
    auto* doll = root->GetComponent<Doll>();
    if (!doll) doll = root->AddComponent<Doll>();
    doll->ArrowEnd = arrowEnd;
    if (auto awake = doll->FakeAwake(); !awake.ok()) return bx::Error{awake.error()};
    auto* generator = root->GetComponent<PoseGenerator>();
    if (!generator) generator = root->AddComponent<PoseGenerator>();
    generator->doll = doll;
    return generator;
}

}  // namespace brondix
