/*
 * Enters the physics components in the global component registry under fixed names, which has to
 * happen before anything can look one of them up there by name.
 */
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace bx {

void RegisterPhysicsComponents() {
    auto& r = ComponentRegistry::Global();
    r.Register<RigidBody>("RigidBody");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<PrismCollider>("PrismCollider");
    r.Register<HingeJoint>("HingeJoint");
    r.Register<FixedJoint>("FixedJoint");
}

}  // namespace bx
