#pragma once
// Internal: Bullet's discrete world with continuous collision against scenery only.
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

namespace bx {

// Bullet sweeps a fast body against every other body, and stops it where the sweep first
// touches. Two bodies that already touch and fly on together (segments of one ragdoll) then stop
// each other step after step and hang in the air while their joints pull the rest away. The
// sweep exists to keep fast bodies from passing through thin scenery, so here it tests only
// static and kinematic objects; moving bodies meet through ordinary contacts.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // One step of dt in `substeps` equal parts, `beforeEach` run before every part: what
    // stepSimulation(dt, substeps, dt / substeps) does, without its time accumulator, so that dt is
    // always used up exactly and kinematic bodies move once over the whole of it.
    template <class F>
    void Step(btScalar dt, int substeps, F&& beforeEach) {
        btScalar part = dt / btScalar(substeps);
        m_fixedTimeStep = 0;
        m_localTime = m_latencyMotionStateInterpolation ? 0 : part;
        saveKinematicState(dt);
        applyGravity();
        for (int i = 0; i < substeps; ++i) {
            beforeEach(part);
            internalSingleStepSimulation(part);
        }
        synchronizeMotionStates();
        clearForces();
    }

protected:
    void integrateTransforms(btScalar dt) override;
    void createPredictiveContacts(btScalar dt) override;

private:
    std::vector<btScalar> m_share;  // per moving body, reused every part
    std::vector<std::pair<int, btScalar>> m_islandShare;
    // Where a sweep of this step's motion first meets scenery; false when it meets none.
    bool Sweep(btRigidBody& body, const btTransform& to, btCollisionWorld::ClosestConvexResultCallback& hit);
    bool NeedsSweep(btRigidBody& body, btScalar dt, btTransform& predicted);
    int IslandOf(const btRigidBody& body) const;

public:
    // A manifold made ahead of a fast body for this step only.
    bool IsPredictive(const btPersistentManifold* m) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == m) return true;
        return false;
    }
};

}  // namespace bx
