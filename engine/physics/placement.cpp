// Bodies, colliders and joints entering and leaving the world. A collider joins the compound
// of the nearest body at or above its object, or becomes static scenery of its own; a body
// (re)builds its shape before the next step whenever its colliders change.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics_impl.h"

namespace bx {

namespace {

// Keeps the order of what remains, which matters for a body's solid colliders: the first one sets
// the body's layer, friction and bounciness. A value that is absent changes nothing.
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Counts ancestors: a root object gives 0, its grandchild 2.
int Depth(const Object* o) {
    int d = 0;
    for (o = o->parent(); o; o = o->parent()) ++d;
    return d;
}

// The length is squared, so the offset allowed is 1e-6 units. The inner fabs accepts w near -1 as
// well, because q and -q are the same rotation.
bool NearIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-7f;
}

}  // namespace

// Only registers the body. It enters the world when RebuildBody runs, which shapeDirty asks for.
void PhysicsImpl::AddBody(RigidBody* b) {
    if (std::find(bodies.begin(), bodies.end(), b) != bodies.end()) return;
    bodies.push_back(b);
    b->_state->shapeDirty = true;
    b->_state->poseKnown = false;
    b->ApplySettings();
    UnplaceSubtree(b);  // colliders below that were static, or on a parent's body, move to it
}

// Joints go first, since a Bullet constraint refers to its bodies. The body's colliders return to
// the waiting list, where FindBody may give them to a body higher up or leave them as scenery.
void PhysicsImpl::RemoveBody(RigidBody* b) {
    auto it = std::find(bodies.begin(), bodies.end(), b);
    if (it == bodies.end()) return;
    DropJointsOf(b);
    BodyState& s = *b->_state;
    if (s.inWorld) {
        // The box is read while the body is still in the world; neighbours that leaned on it are
        // woken once it is gone.
        btVector3 mn, mx;
        s.rb->getAabb(mn, mx);
        RemoveFromWorld(b);
        WakeAround(mn, mx);
    }
    // Loops over copies, because UnplaceCollider erases from these same lists.
    for (Collider* c : std::vector<Collider*>(s.solid)) UnplaceCollider(c), unplaced.push_back(c);
    for (Collider* c : std::vector<Collider*>(s.triggers)) UnplaceCollider(c), unplaced.push_back(c);
    s.solid.clear();
    s.triggers.clear();
    s.proxy.parts.clear();
    // The Bullet body holds a bare pointer to its shape, so it is moved to the empty shape before
    // the compound is freed.
    s.rb->setCollisionShape(&s.empty);
    s.compound.reset();
    placementDirty = true;
    bodies.erase(std::find(bodies.begin(), bodies.end(), b));
}

void PhysicsImpl::AddCollider(Collider* c) {
    if (std::find(colliders.begin(), colliders.end(), c) != colliders.end()) return;
    // The id is given once and survives disabling and enabling, so orderings by id stay stable.
    // Zero means none yet.
    if (c->_id == 0) c->_id = nextColliderId++;
    colliders.push_back(c);
    unplaced.push_back(c);
    placementDirty = true;
}

void PhysicsImpl::RemoveCollider(Collider* c) {
    UnplaceCollider(c);
    EraseValue(colliders, c);
    // A collider can be removed while still waiting for placement; its pointer must not stay in
    // that list.
    EraseValue(unplaced, c);
}

void PhysicsImpl::AddJoint(Joint* j) {
    if (std::find(joints.begin(), joints.end(), j) == joints.end()) joints.push_back(j);
}

void PhysicsImpl::RemoveJoint(Joint* j) {
    DropJoint(j);
    EraseValue(joints, j);
}

// Starts at the collider's own object and climbs, so the nearest live body of this physics wins
// and a disabled one is passed over. Null means scenery or a stand-alone trigger.
RigidBody* PhysicsImpl::FindBody(Collider* c) const {
    for (Object* o = c->object(); o; o = o->parent())
        for (RigidBody* b : o->GetComponents<RigidBody>())
            if (b->_physics == &owner && Live(b)) return b;
    return nullptr;
}

void PhysicsImpl::EnsureShape(Collider* c) {
    ColliderState& s = *c->_state;
    if (s.shape && !s.shapeDirty) return;
    // This frees the previous shape, so whoever held its pointer must be handed the new one, as
    // PlaceCollider and RebuildBody do after calling here.
    s.shape = MakeShape(*c, c->object()->transform.lossyScale());
    s.shapeDirty = false;
}

btTransform PhysicsImpl::ColliderWorld(const Collider* c) const {
    const Transform& t = c->object()->transform;
    btTransform pose = Pose(t.position(), t.rotation());
    if (c->_center == Vec3{}) return pose;
    // The scale sits in the shape and not in the pose, so the centre is scaled by hand and then
    // turned with the object. Centre (1,0,0) at scale 2, on an object at (5,0,0) turned 90 degrees
    // about z, lands at (5,2,0).
    return pose * btTransform(btQuaternion::getIdentity(), ToBt(c->_center.Scaled(t.lossyScale())));
}

// Colliders under a nested body are taken out too; on placement FindBody simply returns them to
// that nearer body.
void PhysicsImpl::UnplaceSubtree(RigidBody* b) {
    for (Collider* c : b->object()->GetComponentsInChildren<Collider>()) {
        if (c->_physics != &owner || !c->_state->placed) continue;
        UnplaceCollider(c);
        unplaced.push_back(c);
        placementDirty = true;
    }
}

void PhysicsImpl::PlaceCollider(Collider* c) {
    ColliderState& s = *c->_state;
    if (s.placed) return;
    EnsureShape(c);
    RigidBody* body = FindBody(c);
    s.body = body;
    s.placed = true;
    // A solid collider on a body gets no collision object: it joins the list and waits for
    // RebuildBody, so colliders have to be placed before their body is rebuilt.
    if (body && !c->_trigger) {
        body->_state->solid.push_back(c);
        body->_state->shapeDirty = true;
        return;
    }
    // Its own collision object: static scenery, or a trigger (following its body if it has one).
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    s.proxy.body = body;
    s.proxy.layer = c->_layer;
    s.proxy.parts = {c};
    // Set before the object is added, because LayerFilter reads the layer through this pointer and
    // lets an object without one pair with every layer.
    o.setUserPointer(&s.proxy);
    o.setFriction(c->_friction);
    o.setRestitution(c->_bounciness);
    btTransform pose = ColliderWorld(c);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    s.lastPos = c->object()->transform.position();
    s.lastRot = c->object()->transform.rotation();
    if (c->_trigger) {
        // Kinematic so that a trigger carried by a body pairs with static scenery too.
        o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                            (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        // Bullet skips a pair in which neither object is active; a trigger that stays active keeps
        // its pair with a sleeping body evaluated.
        o.forceActivationState(DISABLE_DEACTIVATION);
        // Both sides' masks must agree, so leaving out the sensor group keeps triggers from
        // pairing with each other.
        world.addCollisionObject(&o, btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
        if (body) body->_state->triggers.push_back(c);
    } else {
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 mn, mx;
        o.getCollisionShape()->getAabb(pose, mn, mx);
        WakeAround(mn, mx);
    }
}

// Undoes PlaceCollider but does not queue the collider again; callers do that if it should return.
// The trigger flag must still be what it was at placement, since it picks the branch here.
void PhysicsImpl::UnplaceCollider(Collider* c) {
    ColliderState& s = *c->_state;
    if (!s.placed) return;
    EndPairsOf(c);
    if (RigidBody* b = s.body; b && !c->_trigger) {
        EraseValue(b->_state->solid, c);
        b->_state->shapeDirty = true;
    } else if (s.object) {
        if (b) EraseValue(b->_state->triggers, c);
        btVector3 mn, mx;
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), mn, mx);
        world.removeCollisionObject(s.object.get());
        // Without this a body asleep on removed scenery would hang in the air. A trigger holds
        // nothing up, so it wakes nobody.
        if (!c->_trigger) WakeAround(mn, mx);
    }
    s.placed = false;
    s.body = nullptr;
}

void PhysicsImpl::RebuildBody(RigidBody* b) {
    BodyState& s = *b->_state;
    bool was = s.inWorld;
    // Bullet's cached contacts and broadphase box belong to the old shape; taking the body out
    // drops them.
    if (was) RemoveFromWorld(b);
    const Transform& t = b->object()->transform;
    // Brings colliders into the body's frame: a body at (2,0,0) with a collider at (2,1,0), both
    // unrotated, gives a local offset of (0,1,0).
    btTransform inv = Pose(t.position(), t.rotation()).inverse();
    s.proxy.parts.clear();
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &s.empty;
    if (s.solid.size() == 1) {
        Collider* c = s.solid[0];
        EnsureShape(c);
        btTransform local = inv * ColliderWorld(c);
        if (NearIdentity(local) && !c->_state->shape->isCompound()) {
            shape = c->_state->shape.get();
            s.proxy.parts = {c};
        }
    }
    // Empty parts mean the direct route above was not taken: several colliders, one off the
    // origin, or a single concave prism.
    if (!s.solid.empty() && s.proxy.parts.empty()) {
        compound = std::make_unique<btCompoundShape>(true, int(s.solid.size()));
        for (Collider* c : s.solid) {
            EnsureShape(c);
            btTransform local = inv * ColliderWorld(c);
            btCollisionShape* cs = c->_state->shape.get();
            if (cs->isCompound()) {  // a concave prism: flatten so every part maps to its collider
                auto* inner = static_cast<btCompoundShape*>(cs);
                // One entry per piece keeps child index and collider in step: a box followed by a
                // prism of three pieces gives box, prism, prism, prism.
                for (int i = 0; i < inner->getNumChildShapes(); ++i) {
                    compound->addChildShape(local * inner->getChildTransform(i), inner->getChildShape(i));
                    s.proxy.parts.push_back(c);
                }
            } else {
                compound->addChildShape(local, cs);
                s.proxy.parts.push_back(c);
            }
        }
        shape = compound.get();
    }
    s.rb->setCollisionShape(shape);
    // The old compound is freed here, after the body has been given its new shape.
    s.compound = std::move(compound);
    s.proxy.layer = s.solid.empty() ? 0 : s.solid[0]->_layer;
    if (!s.solid.empty()) {
        s.rb->setFriction(s.solid[0]->_friction);
        s.rb->setRestitution(s.solid[0]->_bounciness);
    }
    ApplyCcd(b);
    s.shapeDirty = false;
    AddToWorld(b);
}

// Sweep a body once a step carries it farther than about its own thickness: slower, it overlaps
// whatever it meets on some step; faster, it could pass through thin scenery.
void PhysicsImpl::ApplyCcd(RigidBody* b) {
    BodyState& s = *b->_state;
    btCollisionShape* shape = s.rb->getCollisionShape();
    if (s.solid.empty() || !shape || shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        // Zero turns the sweep off, which is why the threshold below is floored at 1e-4.
        s.rb->setCcdMotionThreshold(0);
        return;
    }
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    float thin = std::min(mx.x() - mn.x(), mx.y() - mn.y());
    // With ccdMotion 1 and ccdMaxMotion 0.04, a body 0.1 thin gets 0.04 and one 0.02 thin gets
    // 0.02.
    s.rb->setCcdMotionThreshold(std::max(1e-4f, std::min(settings.ccdMotion * thin, settings.ccdMaxMotion)));
}

void PhysicsImpl::AddToWorld(RigidBody* b) {
    BodyState& s = *b->_state;
    if (s.inWorld) return;
    const Transform& t = b->object()->transform;
    btTransform pose = Pose(t.position(), t.rotation());
    s.rb->setWorldTransform(pose);
    s.rb->setInterpolationWorldTransform(pose);
    s.rb->setInterpolationLinearVelocity(s.rb->getLinearVelocity());
    s.rb->setInterpolationAngularVelocity(s.rb->getAngularVelocity());
    s.motion.setWorldTransform(pose);
    // Last seen and step start poses both become the present one, so entering the world reads
    // neither as a teleport nor as a move to draw.
    s.lastPos = s.stepFromPos = t.position();
    s.lastRot = s.stepFromRot = t.rotation();
    s.poseKnown = true;
    s.depth = Depth(b->object());
    b->ApplySettings();
    world.addRigidBody(s.rb.get());
    if (!b->_kinematic) world.BodyEntered();
    // Follows addRigidBody, which in Bullet gives a dynamic body the world's gravity and would
    // overwrite a body's choice to have none.
    s.rb->setGravity(b->_useGravity && !b->_kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    if (b->_kinematic || !sleeping) {
        s.rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because Bullet's plain setter will not leave DISABLE_DEACTIVATION, the state a
        // formerly kinematic body is in.
        s.rb->forceActivationState(ACTIVE_TAG);
        s.rb->activate(true);
    }
    s.inWorld = true;
}

void PhysicsImpl::RemoveFromWorld(RigidBody* b) {
    BodyState& s = *b->_state;
    if (!s.inWorld) return;
    world.removeRigidBody(s.rb.get());
    s.inWorld = false;
}

// Bullet keeps a body's broadphase group and its place on the moving list from when it was
// added, so a switch between kinematic and dynamic takes a re-add.
void PhysicsImpl::SwitchKinematic(RigidBody* b) {
    if (b->_state->shapeDirty) {
        RebuildBody(b);  // adds it with the new mode
        return;
    }
    // AddToWorld returns at once for a body already in the world, so it has to come out first.
    RemoveFromWorld(b);
    AddToWorld(b);
}

void PhysicsImpl::WakeAround(const btVector3& mn, const btVector3& mx) {
    for (RigidBody* b : bodies) {
        BodyState& s = *b->_state;
        if (!s.inWorld || b->_kinematic) continue;
        btVector3 a, c;
        s.rb->getAabb(a, c);
        // Boxes that merely touch count: a body whose box starts at y = 1 is woken by scenery
        // whose box ends there.
        if (a.x() <= mx.x() && c.x() >= mn.x() && a.y() <= mx.y() && c.y() >= mn.y() && a.z() <= mx.z() &&
            c.z() >= mn.z())
            s.rb->activate(true);
    }
}

}  // namespace bx
