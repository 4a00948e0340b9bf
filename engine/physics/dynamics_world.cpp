#include "engine/physics/dynamics_world_impl.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <algorithm>

namespace bx {

namespace {

constexpr btScalar kAlreadyTouching = 0.005f;  // units
// A part is cut short only when some body would turn this much more than a part may; the plan
// from the step's start lets ordinary speeding up within a part pass.
constexpr btScalar kTurnSlack = 1.5f;
constexpr btScalar kLeastShare = 0.125f;
constexpr int kLeastReachMm = 20;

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
    const btCollisionShape* shape = body.getCollisionShape();
    if (!getDispatchInfo().m_useContinuous || threshold <= 0 || !(shape->isConvex() || shape->isCompound()))
        return false;
    // The far end of a long segment turning fast moves much farther than its centre.
    btVector3 centre;
    btScalar reach;
    body.getCollisionShape()->getBoundingSphere(centre, reach);
    btScalar motion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length() +
                      body.getAngularVelocity().length() * dt * (reach + centre.length());
    return threshold < motion * motion;
}

// The body's own convex shape is swept, turning as it turns: a sphere about its centre misses a
// long segment's ends, which then land deep in the ground.
// A body of several shapes (a vehicle's chassis, a concave outline) sweeps each convex piece
// and stops at the first that touches: left unswept, a heavy chassis falling a third of a metre
// a step lands that deep on a stair's edge before any contact holds it.
bool DynamicsWorld::Sweep(btRigidBody& body, const btTransform& to,
                          btCollisionWorld::ClosestConvexResultCallback& hit, std::vector<PieceHit>* pieces) {
    hit.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    hit.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    const btCollisionShape* shape = body.getCollisionShape();
    if (!shape->isCompound()) {
        convexSweepTest(static_cast<const btConvexShape*>(shape), body.getWorldTransform(), to, hit);
        const bool met = hit.hasHit() && hit.m_closestHitFraction < 1;
        if (met && pieces)
            pieces->push_back({hit.m_hitCollisionObject, hit.m_hitPointWorld, hit.m_hitNormalWorld,
                               (to.getOrigin() - body.getWorldTransform().getOrigin()) * hit.m_closestHitFraction});
        return met;
    }
    const auto& whole = static_cast<const ScenerySweep&>(hit);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!child->isConvex()) continue;
        const btTransform from = body.getWorldTransform() * compound->getChildTransform(i);
        const btTransform end = to * compound->getChildTransform(i);
        ScenerySweep piece(whole.me, from.getOrigin(), end.getOrigin(), whole.allowedPenetration, whole.pairs,
                           whole.dispatcher);
        piece.m_collisionFilterGroup = hit.m_collisionFilterGroup;
        piece.m_collisionFilterMask = hit.m_collisionFilterMask;
        convexSweepTest(static_cast<const btConvexShape*>(child), from, end, piece);
        if (!piece.hasHit() || piece.m_closestHitFraction >= 1) continue;
        if (pieces)
            pieces->push_back({piece.m_hitCollisionObject, piece.m_hitPointWorld, piece.m_hitNormalWorld,
                               (end.getOrigin() - from.getOrigin()) * piece.m_closestHitFraction});
        if (piece.m_closestHitFraction >= hit.m_closestHitFraction) continue;
        hit.m_closestHitFraction = piece.m_closestHitFraction;
        hit.m_hitNormalWorld = piece.m_hitNormalWorld;
        hit.m_hitPointWorld = piece.m_hitPointWorld;
        hit.m_hitCollisionObject = piece.m_hitCollisionObject;
    }
    return hit.hasHit() && hit.m_closestHitFraction < 1;
}

int DynamicsWorld::IslandOf(const btRigidBody& body) const {
    // Islands are formed before the solver runs; static and kinematic bodies belong to none.
    return body.getIslandTag();
}

void DynamicsWorld::integrateTransforms(btScalar dt) {
    btTransform predicted;
    // A pivot holds only to first order in the turn of a part; a part that would turn some body
    // much farther than planned moves the whole world by the share that keeps the turn in bounds.
    // The velocities were solved for the whole part, gravity's share included; give back what the
    // part does not use of it, since the rest of the step applies it again.
    if (m_maxTurn > 0) {
        // Only a body holding a pivot off its centre: a wheel spins on its axle whatever its speed.
        btScalar fastest = 0;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            const btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.isActive() && !body.isStaticOrKinematicObject() && body.getUserIndex2() >= kLeastReachMm)
                fastest = std::max(fastest, body.getAngularVelocity().length());
        }
        if (fastest * dt > kTurnSlack * m_maxTurn) {
            m_moved = std::max(kLeastShare, m_maxTurn / (fastest * dt));
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
                btRigidBody& body = *m_nonStaticRigidBodies[i];
                if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
                body.setLinearVelocity(body.getLinearVelocity() -
                                       body.getGravity() * body.getLinearFactor() * (dt * (1 - m_moved)));
            }
            dt *= m_moved;
        }
    }
    // The share of the part each body may move: up to where its sweep first meets scenery. Every
    // body of a jointed or touching group moves by the smallest share in it, so a limb stopped at
    // the ground does not leave its joints behind; the contact resolves the impact next part.
    const int n = m_nonStaticRigidBodies.size();
    m_share.assign(size_t(n), 1);
    m_islandShare.clear();
    for (int i = 0; i < n; ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject() || !NeedsSweep(body, dt, predicted)) continue;
        ScenerySweep hit(&body, body.getWorldTransform().getOrigin(), predicted.getOrigin(),
                         getDispatchInfo().m_allowedCcdPenetration, getBroadphase()->getOverlappingPairCache(),
                         getDispatcher());
        bool pinned = body.getUserIndex3() == 1;
        body.setUserIndex3(0);
        if (!Sweep(body, predicted, hit)) continue;
        // Stopped where it already touches: once is an impact, twice in a row it would be pinned
        // in place for good while turning against the surface; its contacts hold it from there.
        if ((predicted.getOrigin() - body.getWorldTransform().getOrigin()).length() * hit.m_closestHitFraction <
            kAlreadyTouching) {
            body.setUserIndex3(1);
            if (pinned) continue;
        }
        m_share[size_t(i)] = hit.m_closestHitFraction;
        int island = IslandOf(body);
        if (island < 0) continue;
        auto it = std::find_if(m_islandShare.begin(), m_islandShare.end(),
                               [island](const std::pair<int, btScalar>& e) { return e.first == island; });
        if (it == m_islandShare.end()) m_islandShare.emplace_back(island, hit.m_closestHitFraction);
        else it->second = std::min(it->second, hit.m_closestHitFraction);
    }
    for (int i = 0; i < n; ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        btScalar share = m_share[size_t(i)];
        if (int island = IslandOf(body); island >= 0)
            for (const auto& e : m_islandShare)
                if (e.first == island) share = std::min(share, e.second);
        body.predictIntegratedTransform(dt * share, predicted);
        if (share < 1) body.setHitFraction(0);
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
        ScenerySweep hit(&body, from, predicted.getOrigin(), m_aheadApproach, getBroadphase()->getOverlappingPairCache(),
                         getDispatcher());
        m_pieceHits.clear();
        if (!Sweep(body, predicted, hit, &m_pieceHits)) continue;
        // A contact ahead of every piece that meets scenery, for the solver to stop it at the
        // surface: where it first touches, on the scenery, and where that point of the body is
        // now. With the first piece's alone, a brick rocking on one half swung the other in.
        btPersistentManifold* manifold = nullptr;
        for (const PieceHit& h : m_pieceHits) {
            if (!manifold || manifold->getBody1() != h.scenery || manifold->getNumContacts() == 4) {
                manifold = m_dispatcher1->getNewManifold(&body, h.scenery);
                m_predictiveManifolds.push_back(manifold);
            }
            btScalar distance = h.travel.dot(-h.normal);
            btVector3 pointB = h.point;
            btVector3 pointA = pointB - h.travel;
            btVector3 localA = body.getWorldTransform().inverse() * pointA;
            btVector3 localB = h.scenery->getWorldTransform().inverse() * pointB;
            btManifoldPoint point(localA, localB, h.normal, distance);
            btManifoldPoint& p = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
            p.m_combinedRestitution = 0;
            p.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, h.scenery);
            p.m_positionWorldOnA = pointA;
            p.m_positionWorldOnB = pointB;
        }
    }
}

}  // namespace bx
