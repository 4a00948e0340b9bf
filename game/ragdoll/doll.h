#pragma once
// The pose-authoring doll: a posable copy of the character whose arrangement becomes one record of
// the pose file. `Doll` collects its `DollPart`s and re-attaches them under its root, so local values
// are relative to the root as on the game's character; `TransformGetter` names the objects a record
// reads; `PoseGenerator` writes the record. Only the authoring tool uses them; the doll's own
// run-time behaviour (launch, holders, tearing) is not carried over.
#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "game/ragdoll/ground_dedector.h"
#include "game/ragdoll/stickman_pose.h"

namespace brondix {

class Doll;

class DollPart : public GroundDedector {
public:
    Doll* GetDoll() const { return _doll.get(); }
    // Records the owner and moves the part directly under the doll's root, keeping its world placement.
    void Init(Doll* doll);

private:
    bx::Ref<Doll> _doll;
};

class Doll : public bx::Component {
public:
    bx::Ref<bx::Object> ArrowEnd;  // the aim arrow's head

    // Clears the part map, collects the parts below the root and re-attaches each under the root.
    bx::Result<void> FakeAwake();
    // Children in child order, descending only into those that carry a part; two parts of one
    // name are an error.
    bx::Result<void> FindParts(bx::Object* parent);
    // As the character's, but the limbs keep the record's positions without depth offsets.
    void SetPose(const StickManPose& pose);

    const std::map<std::string, DollPart*>& Parts() const { return _parts; }

private:
    std::map<std::string, DollPart*> _parts;
};

// The objects a record is read from, on the doll's root.
class TransformGetter : public bx::Component {
public:
    int VehicleID = -1;
    bx::Ref<bx::Object> arrowEnd;
    bx::Ref<bx::Object> spine1, spine2, spine3, LegLU, LegLL, FootL, LegRU, LegRL, FootR, ArmLU, ArmLL, ArmRU, ArmRL,
        Head;
};

class PoseGenerator : public bx::Component {
public:
    bx::Ref<Doll> doll;

    // The doll's arrangement as one record (one line of JSON, every value a string), also written
    // to the log; none, after an error line, without a doll or its references.
    std::optional<std::string> GeneratePose();
};

// The components of an authoring doll on a character's root (segments found by name anywhere below
// it): a part per segment, the doll, its references for `vehicleId` and a generator. An error names
// a segment that is missing.
bx::Result<PoseGenerator*> DressAsDoll(bx::Object* root, bx::Object* arrowEnd, int vehicleId);

}  // namespace brondix
