/*
 * Walks the object tree of a loaded vehicle template and appends a message for each broken rule to
 * the caller's list, so one run can report many errors. Only a root without a Vehicle ends the
 * check early, because the root rules read that component's fields. The root is judged first, then
 * a recursive visit checks the objects that carry a VehiclePart and counts parts, wheels and
 * engines, and the totals are judged last.
 */
#include "game/vehicle/vehicle_template_check.h"

#include <fmt/format.h>

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/media/sprite_renderer.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicle/vehicle.h"

namespace brondix {

namespace {

// Gives the path of the first component that is a T, such as "/components/0(Vehicle)" on the root,
// whose own path is empty. The index counts components of all types on the object. `type` is just
// the label printed; the match rests on T. Without a match the object's own path comes back.
template <class T>
std::string ComponentPath(bx::Object* o, const std::string& at, const char* type) {
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (dynamic_cast<T*>(comps[i].get())) return fmt::format("{}/components/{}({})", at, i, type);
    return at;
}

// Looks at direct children, not at deeper descendants.
bool HasChildNamed(bx::Object* o, const char* name) {
    for (size_t i = 0; i < o->childCount(); ++i)
        if (o->Child(i)->name == name) return true;
    return false;
}

}  // namespace

void CheckVehicleTemplate(bx::Object* root, const std::string& file, int id, size_t poses,
                          std::vector<std::string>& errors) {
    auto* vehicle = root->GetComponent<Vehicle>();
    if (!vehicle) {
        errors.push_back(file + ": the root carries no Vehicle");
        return;
    }
    const std::string at = ComponentPath<Vehicle>(root, "", "Vehicle");
    if (vehicle->vehicleID != id)
        errors.push_back(fmt::format("{}:{}/vehicleID: {} in the file of vehicle {}", file, at, vehicle->vehicleID, id));
    if (!vehicle->PushBody())
        errors.push_back(fmt::format("{}:{}/_pushBody: the vehicle needs a push body (one of its rigid bodies)", file, at));
    // The message carries no JSON path, since the gap lies in the pose file and not in this
    // template.
    if (poses == 0)
        errors.push_back(fmt::format("{}: the pose file has no start pose for vehicle {}", file, id));
    // Spare positions are allowed: 3 for 2 poses pass, 0 for 2 do not. With no poses this cannot
    // fire, so that case yields the error above alone.
    if (vehicle->stickPos.size() < poses)
        errors.push_back(fmt::format("{}:{}/stickPos: {} start position(s) for {} pose(s) of vehicle {}", file, at,
                                     vehicle->stickPos.size(), poses, id));
    if (!root->GetComponent<bx::AudioSource>())
        errors.push_back(fmt::format("{}: the root needs an AudioSource (the engine sound)", file));

    int parts = 0, wheels = 0, engines = 0;
    // A std::function, because the lambda must call itself by name to descend.
    std::function<void(bx::Object*, const std::string&)> visit = [&](bx::Object* o, const std::string& path) {
        if (auto* part = o->GetComponent<VehiclePart>()) {
            ++parts;
            if (part->IsEngine) ++engines;
            auto* rb = o->GetComponent<bx::RigidBody>();
            if (!rb)
                errors.push_back(fmt::format("{}:{}: a vehicle part needs its own rigid body", file, path));
            else if (!rb->isKinematic())
                errors.push_back(fmt::format("{}:{}/isKinematic: a vehicle part stands still (kinematic) until the "
                                             "throw",
                                             file, ComponentPath<bx::RigidBody>(o, path, "RigidBody")));
            // A part without a joint passes; a joint that names no body does not.
            if (auto* joint = o->GetComponent<bx::Joint>(); joint && !joint->connectedBody())
                errors.push_back(fmt::format("{}:{}/connectedBody: a part's joint holds it to a neighbouring part",
                                             file, ComponentPath<bx::Joint>(o, path, "Joint")));
            if (!HasChildNamed(o, "crash"))
                errors.push_back(fmt::format("{}:{}: a vehicle part needs its crash sound (a child named \"crash\")",
                                             file, path));
            // A wheel is a VehiclePart too, so it has already gone through the part rules and
            // counts in both totals.
            if (auto* wheel = dynamic_cast<VehicleWheel*>(part)) {
                ++wheels;
                std::string wp = ComponentPath<VehicleWheel>(o, path, "VehicleWheel");
                if (!o->GetComponent<bx::HingeJoint>())
                    errors.push_back(fmt::format("{}:{}: a wheel turns on a hinge joint", file, path));
                if (!o->GetComponent<bx::SpriteRenderer>())
                    errors.push_back(fmt::format("{}:{}: a wheel needs a sprite renderer", file, path));
                if (wheel->_normal.empty() || wheel->_blured.empty())
                    errors.push_back(fmt::format("{}:{}: a wheel needs a sharp (_normal) and a blurred (_blured) "
                                                 "sprite",
                                                 file, wp));
            }
        }
        for (size_t i = 0; i < o->childCount(); ++i) visit(o->Child(i), fmt::format("{}/children/{}", path, i));
    };
    // The visit starts at the root itself, so a part placed there would be checked and counted as
    // well.
    visit(root, "");
    if (parts == 0) errors.push_back(fmt::format("{}: the vehicle has no parts (children with a VehiclePart)", file));
    if (wheels == 0) errors.push_back(fmt::format("{}: the vehicle has no wheels (parts with a VehicleWheel)", file));
    // Both none and several are errors, as exactly one part must be the engine.
    if (engines != 1)
        errors.push_back(fmt::format("{}: {} parts are marked IsEngine; one is the engine", file, engines));
}

}  // namespace brondix
