#pragma once
// Internal: Bullet's discrete world with continuous collision against scenery only.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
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

    // One step of dt, first planned as `substeps` equal parts, `beforeEach` run before every part.
    // A hit within a part can set a limb turning many times faster than the plan assumed; such a
    // part moves the world only as far as maxTurn allows (see integrateTransforms), and what is
    // left of the step is planned again from the velocities it ends with: `partsFor(t)` says how
    // many parts time t needs, and no step takes more than maxParts. Unlike stepSimulation there is
    // no time accumulator, so dt is always used up exactly and kinematic bodies move once over it.
    template <class F, class G>
    int Step(btScalar dt, int substeps, int maxParts, btScalar maxTurn, F&& beforeEach, G&& partsFor) {
        m_fixedTimeStep = 0;
        saveKinematicState(dt);
        applyGravity();
        btScalar remaining = dt;
        int left = std::max(1, substeps), done = 0;
        while (left > 0) {
            btScalar part = left == 1 ? remaining : remaining / btScalar(left);
            // The last part allowed takes what is left whatever it turns.
            m_maxTurn = done + 1 < maxParts && !m_entered ? maxTurn : 0;
            m_moved = 1;
            m_localTime = m_latencyMotionStateInterpolation ? 0 : part;
            beforeEach(part);
            internalSingleStepSimulation(part);
            ++done;
            if (m_moved < 1) {
                remaining -= part * m_moved;
                left = std::clamp(partsFor(remaining), 1, maxParts - done);
            } else {
                remaining -= part;
                --left;
            }
        }
        synchronizeMotionStates();
        clearForces();
        m_entered = false;
        return done;
    }

protected:
    void integrateTransforms(btScalar dt) override;
    void createPredictiveContacts(btScalar dt) override;

private:
    btScalar m_maxTurn = 0;  // radians a body may turn in this part (0: no limit)
    btScalar m_moved = 1;    // the share of this part the world moved
    bool m_entered = false;
    btScalar m_aheadApproach = 0.04f;
    std::vector<btScalar> m_share;  // per moving body, reused every part
    std::vector<std::pair<int, btScalar>> m_islandShare;
    // Where one convex piece of a swept body meets scenery, and how far its centre travels there.
    struct PieceHit {
        const btCollisionObject* scenery;
        btVector3 point, normal, travel;
    };
    std::vector<PieceHit> m_pieceHits;  // reused every body
    // Where a sweep of this step's motion first meets scenery; false when it meets none. Every
    // piece that meets it is added to `pieces` when given.
    bool Sweep(btRigidBody& body, const btTransform& to, btCollisionWorld::ClosestConvexResultCallback& hit,
               std::vector<PieceHit>* pieces = nullptr);
    bool NeedsSweep(btRigidBody& body, btScalar dt, btTransform& predicted);
    int IslandOf(const btRigidBody& body) const;

public:
    // How far from its centre of mass a body holds a joint's pivot, kept for the turn limit in
    // the body's second user index (millimetres): the farthest any joint built on it has had.
    static void HoldsPivotAt(btRigidBody& body, btScalar reach) {
        body.setUserIndex2(std::max(body.getUserIndex2(), int(reach * 1000)));
    }
    // A body entered the world or turned dynamic since the last step. Its first step is solved
    // as planned, never cut short: it may start inside others, and cutting that push finer only
    // sets contacts and the joints between them fighting harder.
    void BodyEntered() { m_entered = true; }
    // The least a swept body must close on scenery in a part to get a contact ahead of it (units).
    void SetAheadApproach(btScalar approach) { m_aheadApproach = approach; }
    // A manifold made ahead of a fast body for this step only.
    bool IsPredictive(const btPersistentManifold* m) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == m) return true;
        return false;
    }
};

}  // namespace bx
