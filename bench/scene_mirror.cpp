/*
 * Copies colliders, bodies and joints out of engine objects into a Scene of plain structs, and
 * builds Bullet shapes and static collision objects from such a Scene. Describe reads shapes
 * through ReadShape; AddScenery feeds them to MakeShape and tags each object with its layer, the
 * index LayerFilter needs to look up a mask. A problem does not stop Describe: it lands in
 * Scene::error, where a later one replaces an earlier one, so that string has to be checked before
 * the result is used. The character set-up, the drag conversion and the statistics stand apart
 * from this path.
 */
#include "bench/scene_mirror.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/common/global_parameters.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_pose.h"

namespace brondix::bench {

namespace {

// The collider's shape and its pose relative to `frame`, as the layer builds it.
bool ReadShape(const bx::Collider& c, const btTransform& frame, ShapeDef& out, std::string& error) {
    const bx::Transform& t = c.object()->transform;
    bx::Vec3 s = t.lossyScale();
    auto maxAbs = [](float a, float b) { return std::max(std::fabs(a), std::fabs(b)); };
    if (auto* box = dynamic_cast<const bx::BoxCollider*>(&c)) {
        bx::Vec3 z = box->size().Scaled(s);
        out = {ShapeDef::Kind::Box, {std::fabs(z.x), std::fabs(z.y), std::fabs(z.z)}};
    } else if (auto* sphere = dynamic_cast<const bx::SphereCollider*>(&c)) {
        // A sphere cannot stretch, so the largest absolute scale wins: radius 0.5 under scale (1,
        // -3, 2) gives 1.5.
        out = {ShapeDef::Kind::Sphere,
               {std::fabs(sphere->radius()) * std::max(maxAbs(s.x, s.y), std::fabs(s.z)), 0, 0}};
    } else if (auto* cap = dynamic_cast<const bx::CapsuleCollider*>(&c)) {
        int d = cap->direction();
        // Height follows the scale of the capsule's own axis, radius the larger of the other two.
        // Direction 1, radius 0.5 and height 2 under scale (2, 3, 1) give radius 1 and height 6.
        float along = d == 0 ? std::fabs(s.x) : d == 1 ? std::fabs(s.y) : std::fabs(s.z);
        float across = d == 0 ? maxAbs(s.y, s.z) : d == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y);
        out = {ShapeDef::Kind::Capsule, {std::fabs(cap->radius()) * across, std::fabs(cap->height()) * along, 0}, d};
    } else {
        error = "collider on '" + c.object()->Path() + "' has a shape the bare world does not mirror";
        return false;
    }
    // The centre keeps the sign of the scale, unlike the sizes, so a mirrored object moves its
    // collider to the other side.
    btTransform world =
        Pose(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), Bt(c.center().Scaled(s)));
    out.local = frame.inverse() * world;
    return true;
}

}  // namespace

Scene Describe(const bx::Physics& physics, const std::vector<bx::Collider*>& scenery,
               const std::vector<bx::RigidBody*>& bodies) {
    Scene s;
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (physics.LayersCollide(a, b)) s.layerMasks[a] |= 1u << b;
    for (bx::Collider* c : scenery) {
        BodyDef d;
        ShapeDef shape;
        if (!ReadShape(*c, btTransform::getIdentity(), shape, s.error)) continue;
        d.shapes = {shape};
        d.friction = c->friction();
        d.bounciness = c->bounciness();
        d.layer = c->layer();
        s.scenery.push_back(d);
    }
    // Gives the position in `bodies`, or -1 for a body that is not listed.
    auto indexOf = [&](const bx::RigidBody* b) {
        auto it = std::find(bodies.begin(), bodies.end(), b);
        return it == bodies.end() ? -1 : int(it - bodies.begin());
    };
    for (bx::RigidBody* rb : bodies) {
        const bx::Transform& t = rb->transform();
        BodyDef d;
        d.start = Pose(t.position(), t.rotation());
        d.mass = rb->mass();
        d.drag = rb->drag();
        d.angularDrag = rb->angularDrag();
        d.constraints = rb->constraints();
        d.gravity = rb->useGravity();
        if (rb->isKinematic()) s.error = "body on '" + rb->object()->Path() + "' is still kinematic";
        bool first = true;
        for (bx::Collider* c : rb->object()->GetComponentsInChildren<bx::Collider>()) {
            // A child collider can belong to another rigid body further down the hierarchy;
            // counting it here would give this body a shape it does not own.
            if (c->attachedRigidbody() != rb) continue;
            if (c->isTrigger()) {
                s.error = "trigger on '" + c->object()->Path() + "' is not mirrored";
                continue;
            }
            ShapeDef shape;
            if (!ReadShape(*c, d.start, shape, s.error)) continue;
            d.shapes.push_back(shape);
            if (first) {  // the body's material and layer are its first collider's
                d.friction = c->friction();
                d.bounciness = c->bounciness();
                d.layer = c->layer();
                first = false;
            }
        }
        if (d.shapes.empty()) s.error = "body on '" + rb->object()->Path() + "' has no solid collider";
        // Pushed even after an error, so that s.bodies[i] stays the mirror of bodies[i]; the
        // joints below store indices into that same order.
        s.bodies.push_back(d);
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        for (bx::Joint* j : bodies[i]->object()->GetComponents<bx::Joint>()) {
            if (!j->IsActiveAndEnabled()) continue;
            JointDef d;
            d.own = int(i);
            bx::RigidBody* conn = j->connectedBody();
            d.connected = conn ? indexOf(conn) : -1;
            // -1 from indexOf would read as a joint to the world, so a connected body outside the
            // list is reported and its joint dropped.
            if (conn && d.connected < 0) {
                s.error = "joint on '" + j->object()->Path() + "' holds a body outside the scene";
                continue;
            }
            d.pivot = j->transform().TransformPoint(j->anchor);
            // With automatic configuration both pivots are the same world point. Otherwise
            // connectedAnchor is taken in the connected body's space, or as a world position when
            // there is no such body.
            d.connectedPivot = d.pivot;
            if (!j->autoConfigureConnectedAnchor)
                d.connectedPivot = conn ? conn->transform().TransformPoint(j->connectedAnchor) : j->connectedAnchor;
            if (auto* h = dynamic_cast<bx::HingeJoint*>(j)) {
                d.hinge = true;
                d.useLimits = h->useLimits;
                d.limits = h->limits;
                d.useSpring = h->useSpring;
                d.spring = h->spring;
                d.useMotor = h->useMotor;
                d.motor = h->motor;
            }
            d.collide = j->enableCollision;
            d.breakForce = j->breakForce;
            s.joints.push_back(d);
        }
    return s;
}

// The layer's drag scales velocity by 1 / (1 + drag * dt) each step, while Bullet scales it by (1
// - damping)^dt, so the step factor is raised to 1 / dt and taken from 1. Drag 2 at dt 0.5 halves
// the velocity per step: 0.5^2 = 0.25, damping 0.75, and Bullet's 0.25^0.5 is 0.5 again.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// A quaternion and its negative are the same rotation, hence the absolute value of w.
bool NearIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-7f;
}

// The world keeps raw pointers, so both vectors must outlive its use of these objects. Each
// scenery entry needs at least one shape, and its `local` is already the world pose; `start` is
// not read.
void AddScenery(btCollisionWorld& world, const Scene& s, std::vector<std::unique_ptr<btCollisionShape>>& shapes,
                std::vector<std::unique_ptr<btCollisionObject>>& statics) {
    for (const BodyDef& d : s.scenery) {
        shapes.push_back(MakeShape(d.shapes[0]));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(d.shapes[0].local);
        o->setFriction(d.friction);
        o->setRestitution(d.bounciness);
        // Set before addCollisionObject, because adding the object can already run the overlap
        // filter, which indexes the masks with this value.
        o->setUserIndex(d.layer);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(o));
    }
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDef& s) {
    switch (s.kind) {
        case ShapeDef::Kind::Box: return std::make_unique<btBoxShape>(Bt(s.size * 0.5f));
        case ShapeDef::Kind::Sphere: return std::make_unique<btSphereShape>(s.size.x);
        case ShapeDef::Kind::Capsule: {
            // Bullet's capsule height is the distance between the cap centres. Radius 0.5 and full
            // height 2 leave 1; a height below two radii is held at 0, which makes a sphere.
            float cylinder = std::max(0.0f, s.size.y - 2 * s.size.x);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.size.x, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.size.x, cylinder);
            return std::make_unique<btCapsuleShape>(s.size.x, cylinder);
        }
    }
    return nullptr;
}

// Both proxies must accept each other's group before layers are compared. `masks` must be set and
// user indices must lie in 0 to 31. Just the row of the first layer is read, so the table has to
// be symmetric for the answer not to depend on proxy order.
bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    int a = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex();
    int b = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex();
    return (masks[a] >> b) & 1u;
}

brondix::Stickman* MakeThrowableCharacter(bx::Engine& engine, bx::Physics& physics, brondix::StickmanHost& host,
                                          int character, bx::Vec3 at, std::string& error) {
    auto& templates = bx::Templates::Global();
    std::string name = "characters/stickman_" + std::to_string(character);
    auto made = templates.Instantiate(engine.world, name, at, bx::Quat{});
    brondix::Stickman* s = made.ok() ? made.value()->GetComponent<brondix::Stickman>() : nullptr;
    if (!s) {
        error = "character template \"" + name + "\" could not be made (see the log)";
        return nullptr;
    }
    s->SetHost(&host);
    std::ifstream in(templates.ContentRoot() + "/StickManPose.json");
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off in this parse: a missing or malformed file yields a discarded JSON value
    // instead of a throw.
    auto poses = brondix::LoadStickManPoses(nlohmann::json::parse(text.str(), nullptr, false), -1);
    if (!poses.empty()) s->SetPose(poses[0]);
    else bx::Log().warn("bench: no start pose in the pose file; the template's arrangement is used");
    // Posed and kinematic: the hinges are made in the pose.
    physics.PhysicsStep(brondix::GlobalParameters::PHYSICS_STEP);
    // Must follow the step above, which runs while the segments are still held in the pose.
    // Velocities are cleared last, so none left by the switch carries into the throw.
    s->StartSimulate(0);
    s->ZeroVelocity();
    return s;
}

// Sorts the caller's samples in place. An even count takes the upper middle one: {1, 2, 3, 4}
// gives 3.
float Median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : float(v[v.size() / 2]);
}

// Also reorders its input. Up to 100 samples this is the maximum; with 200 it is index 198, the
// second largest.
float P99(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : float(v[std::min(v.size() - 1, v.size() * 99 / 100)]);
}

}  // namespace brondix::bench
