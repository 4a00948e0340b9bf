// Queries against the world and the debug lines.
#include <algorithm>

#include "engine/physics/physics_impl.h"

namespace bx {

// Tests a temporary sphere against the world and gathers the colliders it touches, each once and
// in id order. A radius of 0 or less finds nothing.
std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius) {
    PhysicsImpl& p = *_impl;
    p.Flush();
    std::vector<Collider*> out;
    if (radius <= 0) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;  // never added to the world
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        std::vector<Collider*>* out;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Near misses come back with a positive distance.
            if (cp.getDistance() > 0) return 0;
            // Bullet may pass the probe as either side of the pair, so both the object and its
            // child index must come from the other side.
            bool first = w0->getCollisionObject() == probe;
            const btCollisionObject* o = first ? w1->getCollisionObject() : w0->getCollisionObject();
            auto* proxy = static_cast<Proxy*>(o->getUserPointer());
            BX_ASSERT(proxy, "a collision object in the world has no proxy");
            if (Collider* c = proxy->Part(first ? i1 : i0)) out->push_back(c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.out = &out;
    p.world.contactTest(&probe, cb);
    // One collider can yield several contact points. Sorting puts its repeats side by side, which
    // std::unique needs, and makes the result independent of the order Bullet reports in.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Finds the nearest hit within maxDistance. The direction may have any length, since it is
// normalised first; a zero direction or a distance of 0 or less gives no hit.
std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) {
    PhysicsImpl& p = *_impl;
    p.Flush();
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || maxDistance <= 0) return std::nullopt;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool triggers = true;
        int part = -1;
        // Triggers are dropped before the ray is tested against their shape, so one standing in
        // front cannot hide a solid collider behind it.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return triggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        // Bullet calls this again when it finds a nearer hit, so part ends up belonging to the
        // same hit as the base class's point and normal.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // Compound children report their index here.
            part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } cb(from, to);
    cb.triggers = hitTriggers;
    p.world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.m_collisionObject) return std::nullopt;
    auto* proxy = static_cast<Proxy*>(cb.m_collisionObject->getUserPointer());
    BX_ASSERT(proxy, "a collision object in the world has no proxy");
    RaycastHit hit;
    hit.collider = proxy->Part(cb.part);
    hit.body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    // The fraction runs from 0 at the origin to 1 at the far end: 0.25 of a 20 unit ray is 5.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

// Bullet hands its wireframe to the drawer line by line, and each line goes straight on to the
// callback.
void Physics::DebugDraw(const LineFn& line) {
    PhysicsImpl& p = *_impl;
    struct Drawer : btIDebugDraw {
        const LineFn* fn;
        int mode = DBG_DrawWireframe | DBG_DrawConstraints | DBG_DrawConstraintLimits;
        void drawLine(const btVector3& a, const btVector3& b, const btVector3& c) override {
            (*fn)(FromBt(a), FromBt(b), Color(c.x(), c.y(), c.z(), 1));
        }
        // Bullet declares these pure virtual, so they need bodies even though nothing is drawn for
        // them.
        void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
        void reportErrorWarning(const char*) override {}
        void draw3dText(const btVector3&, const char*) override {}
        void setDebugMode(int m) override { mode = m; }
        int getDebugMode() const override { return mode; }
    } drawer;
    drawer.fn = &line;
    p.world.setDebugDrawer(&drawer);
    p.world.debugDrawWorld();
    // The drawer lives on this stack frame, so the world must let go of it before returning.
    p.world.setDebugDrawer(nullptr);
}

}  // namespace bx
