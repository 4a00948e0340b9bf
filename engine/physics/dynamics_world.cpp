#include "engine/physics/dynamics_world_impl.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace bx {

namespace {

struct ScenerySweep : btCollisionWorld::ClosestConvexResultCallback {
    btCollisionObject* me;
    btScalar allowedPenetration;
    btOverlappingPairCache* pairs;
    btDispatcher* dispatcher;

    ScenerySweep(btCollisionObject* body, const btVector3& from, const btVector3& to, btScalar allowed,
                 btOverlappingPairCache* p, btDispatcher* d)
        : ClosestConvexResultCallback(from, to), me(body), allowedPenetration(allowed), pairs(p), dispatcher(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == me || !other->isStaticOrKinematicObject()) return false;
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (pairs->getOverlapFilterCallback() && !pairs->needsBroadphaseCollision(proxy, me->getBroadphaseHandle()))
            return false;
        return dispatcher->needsCollision(me, other) && dispatcher->needsResponse(me, other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitCollisionObject == me || !r.m_hitCollisionObject->hasContactResponse()) return 1;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Sliding along or leaving a surface is no impact.
        if (n.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

bool DynamicsWorld::NeedsSweep(btRigidBody& body, btScalar dt, btTransform& predicted) {
    body.predictIntegratedTransform(dt, predicted);
    btScalar threshold = body.getCcdSquareMotionThreshold();
    btScalar motion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
    return getDispatchInfo().m_useContinuous && threshold > 0 && threshold < motion &&
           body.getCollisionShape()->isConvex();
}

bool DynamicsWorld::Sweep(btRigidBody& body, const btTransform& to,
                          btCollisionWorld::ClosestConvexResultCallback& hit) {
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    hit.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    hit.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    btTransform end = to;
    end.setBasis(body.getWorldTransform().getBasis());
    convexSweepTest(&sphere, body.getWorldTransform(), end, hit);
    return hit.hasHit() && hit.m_closestHitFraction < 1;
}

void DynamicsWorld::integrateTransforms(btScalar dt) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        if (NeedsSweep(body, dt, predicted)) {
            ScenerySweep hit(&body, body.getWorldTransform().getOrigin(), predicted.getOrigin(),
                             getDispatchInfo().m_allowedCcdPenetration, getBroadphase()->getOverlappingPairCache(),
                             getDispatcher());
            if (Sweep(body, predicted, hit)) {
                // Move only up to the impact; the contact resolves it next step.
                body.predictIntegratedTransform(dt * hit.m_closestHitFraction, predicted);
                body.setHitFraction(0);
            }
        }
        body.proceedToTransform(predicted);
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar dt) {
    releasePredictiveContacts();
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject() || !NeedsSweep(body, dt, predicted)) continue;
        const btVector3 from = body.getWorldTransform().getOrigin();
        ScenerySweep hit(&body, from, predicted.getOrigin(), getDispatchInfo().m_allowedCcdPenetration,
                         getBroadphase()->getOverlappingPairCache(), getDispatcher());
        if (!Sweep(body, predicted, hit)) continue;
        // A contact ahead of the body, for the solver to stop it at the surface.
        btVector3 travel = (predicted.getOrigin() - from) * hit.m_closestHitFraction;
        btScalar distance = travel.dot(-hit.m_hitNormalWorld);
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.m_hitCollisionObject);
        m_predictiveManifolds.push_back(manifold);
        btVector3 pointB = from + travel;
        btVector3 localB = hit.m_hitCollisionObject->getWorldTransform().inverse() * pointB;
        btManifoldPoint point(btVector3(0, 0, 0), localB, hit.m_hitNormalWorld, distance);
        btManifoldPoint& p = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
        p.m_combinedRestitution = 0;
        p.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.m_hitCollisionObject);
        p.m_positionWorldOnA = from;
        p.m_positionWorldOnB = pointB;
    }
}

}  // namespace bx
