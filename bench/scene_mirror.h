#pragma once
// A scene of our physics layer read back as plain descriptions (every body's colliders, sizes,
// mass, drag and pose, every joint's pivots, limits, spring and motor), so that another engine can
// build the same scene from what our objects hold rather than from a second copy of the content.
// Also the character as the game makes it for a throw, and small helpers the physics benchmarks
// share.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/joint.h"

namespace bx {
class Collider;
class Engine;
class Physics;
class RigidBody;
}  // namespace bx

namespace brondix {
class Stickman;
class StickmanHost;
}  // namespace brondix

namespace brondix::bench {

inline btVector3 Bt(bx::Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btTransform Pose(bx::Vec3 p, bx::Quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
}

struct ShapeDef {
    enum class Kind { Box, Sphere, Capsule } kind;
    bx::Vec3 size;  // box: full size; sphere: x = radius; capsule: x = radius, y = full height (scaled)
    int axis = 1;
    btTransform local = btTransform::getIdentity();  // in the body's frame (world for scenery)
};

struct BodyDef {
    std::vector<ShapeDef> shapes;
    btTransform start = btTransform::getIdentity();
    float mass = 1, drag = 0, angularDrag = 0;
    unsigned constraints = 0;
    bool gravity = true;
    int layer = 0;
    float friction = 0, bounciness = 0;
};

struct JointDef {
    bool hinge = false;
    int own = 0, connected = -1;     // -1: the world
    bx::Vec3 pivot, connectedPivot;  // world
    bool useLimits = false, useSpring = false, useMotor = false;
    bx::JointLimits limits;
    bx::JointSpring spring;
    bx::JointMotor motor;
    bool collide = false;
    float breakForce = 0;
};

struct Scene {
    std::vector<BodyDef> scenery;  // one shape each, placed in the world
    std::vector<BodyDef> bodies;
    std::vector<JointDef> joints;
    std::vector<int> ragdoll;  // body indices of the character's segments
    int chassis = 0;           // the vehicle's body, where there is one
    uint32_t layerMasks[32] = {};
    std::string error;  // what could not be mirrored
};

// The static colliders and the bodies (with their joints) as the layer holds them now.
Scene Describe(const bx::Physics& physics, const std::vector<bx::Collider*>& scenery,
               const std::vector<bx::RigidBody*>& bodies);

// The Bullet shape the layer builds for a description (capsule heights include the caps).
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDef& s);
// The scene's static scenery as bare collision objects in `world`, owned by `shapes` and `statics`.
void AddScenery(btCollisionWorld& world, const Scene& s, std::vector<std::unique_ptr<btCollisionShape>>& shapes,
                std::vector<std::unique_ptr<btCollisionObject>>& statics);
// Drag per second as the fraction Bullet keeps per second, as the layer converts it.
float DampingFor(float drag, float dt);
bool NearIdentity(const btTransform& t);

// Pairs between layers that do not collide are never formed; the layer is the user index.
struct LayerFilter : btOverlapFilterCallback {
    const uint32_t* masks = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The first character made from its template `characters/stickman_<n>` at `at`, in the first
// start pose of the pose file, its hinges made while posed, then dynamic and at rest, as the throw
// leaves it before the launch impulse. Null (and `error` set) when the template cannot be made.
brondix::Stickman* MakeThrowableCharacter(bx::Engine& engine, bx::Physics& physics, brondix::StickmanHost& host,
                                          int character, bx::Vec3 at, std::string& error);

float Median(std::vector<double>& v);
float P99(std::vector<double>& v);

}  // namespace brondix::bench
