// Contact and trigger tracking over Bullet's persistent manifolds, and the notifications.
//
// A pair of colliders begins touching when one of its points comes within kTouching, stays while
// the manifold keeps any point and ends when it has none: beginning on distance alone chatters
// while bodies rest. Triggers count only overlapping points, which makes them leave on time.
// Bullet resolves an impact inside the step that detects it, so the relative velocity comes
// from the velocities saved before the step.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_impl.h"

namespace bx {

namespace {

// A pair within this distance (units) touches: a body stopped at a surface by continuous
// collision rests a hair above it.
constexpr float kTouching = 0.005f;

uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(std::min(a, b)) << 32) | std::max(a, b); }

// Calls fn on every live component of the object; survives handlers that destroy, deactivate
// or add components, or the object itself.
template <class Fn>
void NotifyObject(Object* o, Fn&& fn) {
    if (!o) return;
    Ref<Object> guard(o);
    for (size_t i = 0; guard && i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) fn(c);
    }
}

}  // namespace

void PhysicsImpl::ScanContacts() {
    events.clear();
    pool.clear();
    auto pointVelocity = [](const Collider* c, const btVector3& p) {
        RigidBody* b = c->_state->body;
        if (!b) return btVector3(0, 0, 0);
        const BodyState& s = *b->_state;
        return s.preV + s.preW.cross(p - s.rb->getCenterOfMassPosition());
    };
    auto fallOf = [](const Collider* c) {
        RigidBody* b = c->_state->body;
        return b && !b->_kinematic ? b->_state->rb->getGravity() : btVector3(0, 0, 0);
    };
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        auto* p0 = static_cast<Proxy*>(m->getBody0()->getUserPointer());
        auto* p1 = static_cast<Proxy*>(m->getBody1()->getUserPointer());
        BX_ASSERT(p0 && p1, "a collision object in the world has no proxy");
        // Child manifolds of a compound carry one child pair each.
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = p0->Part(first.m_index0);
        Collider* c1 = p1->Part(first.m_index1);
        // A shape in the world always maps to its colliders (a body without any has no shape).
        BX_ASSERT(c0 && c1, "a touching shape maps to no collider");
        if (c0 == c1) continue;
        float minDist = first.getDistance();
        int deepest = 0;
        for (int k = 1; k < np; ++k)
            if (m->getContactPoint(k).getDistance() < minDist)
                minDist = m->getContactPoint(k).getDistance(), deepest = k;

        const bool swap = c0->_id > c1->_id;  // a is the lower id
        Collider* a = swap ? c1 : c0;
        Collider* b = swap ? c0 : c1;
        auto [it, fresh] = pairs.try_emplace(PairKey(a->_id, b->_id));
        PairState& ps = it->second;
        if (fresh) {
            ps.a = Ref<Collider>(a);
            ps.b = Ref<Collider>(b);
            ps.trigger = a->_trigger || b->_trigger;
        }
        // A pair about to touch: the solver already slows it (contacts ahead of a fast body, or
        // points kept a little apart), so the impact that follows would read a crawl. Keep the
        // fastest it came in while near, carried on under gravity over the distance still open.
        auto approaching = [&](const btManifoldPoint& p) {
            btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
            btVector3 rel = pointVelocity(b, at) - pointVelocity(a, at);
            float closing = std::fabs(rel.dot(p.m_normalWorldOnB));
            if (closing > 1e-3f && p.getDistance() > 0)
                rel += (fallOf(b) - fallOf(a)) * std::min(p.getDistance() / closing, stepDt);
            Vec3 v = FromBt(rel);
            if (ps.approachStep + 1 < steps || v.SqrLength() > ps.approach.SqrLength()) ps.approach = v;
            ps.approachStep = steps;
        };
        if (world.IsPredictive(m)) {
            if (!ps.touching) approaching(m->getContactPoint(0));
            continue;
        }
        if (ps.seen == steps) continue;  // already reported this step
        ps.seen = steps;

        if (ps.trigger) {
            // Manifold points of a trigger go stale (nothing pushes them apart), so test the
            // pair afresh at the poses this step ended with.
            bool inside = Overlapping(m->getBody0(), c0, m->getBody1(), c1);
            if (inside && !ps.touching) events.push_back({PairEvent::Enter, ps.a, ps.b});
            else if (inside) events.push_back({PairEvent::TriggerStay, ps.a, ps.b});
            else if (ps.touching) events.push_back({PairEvent::Exit, ps.a, ps.b});
            ps.touching = inside;
            continue;
        }
        PairEvent kind;
        if (!ps.touching) {
            if (minDist > kTouching) {
                approaching(m->getContactPoint(deepest));
                continue;
            }
            kind = PairEvent::Begin;
            ps.touching = true;
        } else {
            kind = PairEvent::Stay;
        }
        ContactEvent ev{kind, ps.a, ps.b};
        ev.first = uint32_t(pool.size());
        ev.count = uint32_t(np);
        // Bullet's normal points from body1 towards body0; each side gets it pointing at itself.
        const float towardsA = swap ? -1.0f : 1.0f;
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < np; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                float sign = side == 0 ? towardsA : -towardsA;
                pool.push_back({FromBt(mid), FromBt(pt.m_normalWorldOnB * sign), pt.getDistance()});
            }
        const btManifoldPoint& d = m->getContactPoint(deepest);
        btVector3 at = (d.getPositionWorldOnA() + d.getPositionWorldOnB()) * 0.5f;
        ev.vrel = FromBt(pointVelocity(b, at) - pointVelocity(a, at));
        if (kind == PairEvent::Begin && ps.approachStep + 1 >= steps && ps.approach.SqrLength() > ev.vrel.SqrLength())
            ev.vrel = ps.approach;
        events.push_back(ev);
    }
    // Pairs that lost their manifold this step.
    size_t firstEnd = events.size();
    for (auto it = pairs.begin(); it != pairs.end();) {
        PairState& ps = it->second;
        if (ps.seen == steps || (!ps.touching && ps.approachStep == steps)) {
            ++it;
            continue;
        }
        if (ps.touching) events.push_back({ps.trigger ? PairEvent::Exit : PairEvent::End, ps.a, ps.b});
        it = pairs.erase(it);
    }
    // Hash order is deterministic but opaque; report ends by collider ids.
    std::sort(events.begin() + long(firstEnd), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        auto kx = PairKey(x.a ? x.a->_id : 0, x.b ? x.b->_id : 0), ky = PairKey(y.a ? y.a->_id : 0, y.b ? y.b->_id : 0);
        return kx < ky;
    });
}

bool PhysicsImpl::Overlapping(const btCollisionObject* o0, Collider* c0, const btCollisionObject* o1, Collider* c1) {
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* o0;
        Collider *c0, *c1;
        bool hit = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            if (cp.getDistance() > 0) return 0;
            bool straight = w0->getCollisionObject() == o0;
            auto* p0 = static_cast<Proxy*>(w0->getCollisionObject()->getUserPointer());
            auto* p1 = static_cast<Proxy*>(w1->getCollisionObject()->getUserPointer());
            Collider* a = p0->Part(i0);
            Collider* b = p1->Part(i1);
            if (straight ? (a == c0 && b == c1) : (a == c1 && b == c0)) hit = true;
            return 0;
        }
    } cb;
    cb.o0 = o0;
    cb.c0 = c0;
    cb.c1 = c1;
    world.contactPairTest(const_cast<btCollisionObject*>(o0), const_cast<btCollisionObject*>(o1), cb);
    return cb.hit;
}

void PhysicsImpl::EndPairsOf(Collider* c) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        PairState& ps = it->second;
        if (ps.a.get() != c && ps.b.get() != c) {
            ++it;
            continue;
        }
        if (ps.touching) lateEnds.push_back({ps.trigger ? PairEvent::Exit : PairEvent::End, ps.a, ps.b});
        it = pairs.erase(it);
    }
}

void PhysicsImpl::Deliver() {
    World& w = engine.world;
    // Joint breaks first: a limb torn off this step is already loose when its contacts arrive.
    auto broken = std::move(breaks);
    breaks.clear();
    for (JointBreak& jb : broken) {
        Joint* j = jb.joint.get();
        if (!j) continue;
        float force = jb.force;
        NotifyObject(j->object(), [force](Component* c) { c->OnJointBreak(force); });
        if (Joint* still = jb.joint.get()) w.Destroy(still);
    }

    auto late = std::move(lateEnds);
    lateEnds.clear();
    auto deliver = [&](const ContactEvent& ev) {
        bool trigger = ev.kind == PairEvent::Enter || ev.kind == PairEvent::TriggerStay || ev.kind == PairEvent::Exit;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ev.a.get() : ev.b.get();
            Collider* other = side == 0 ? ev.b.get() : ev.a.get();
            if (!self || self->IsDestroyed()) continue;
            RigidBody* selfBody = self->_state->body;
            Object* objects[2] = {self->object(),
                                  selfBody && selfBody->object() != self->object() ? selfBody->object() : nullptr};
            if (trigger) {
                if (!other) continue;
                for (Object* o : objects)
                    NotifyObject(o, [&](Component* c) {
                        if (ev.a.get() == nullptr || ev.b.get() == nullptr) return;  // a handler removed one side
                        if (ev.kind == PairEvent::Enter) c->OnTriggerEnter(*other);
                        else if (ev.kind == PairEvent::TriggerStay) c->OnTriggerStay(*other);
                        else c->OnTriggerExit(*other);
                    });
                continue;
            }
            Contact ct;
            ct.thisCollider = self;
            ct.collider = other;
            ct.otherBody = other ? other->_state->body : nullptr;
            ct.otherObject = other ? other->object() : nullptr;
            ct.relativeVelocity = side == 0 ? ev.vrel : -ev.vrel;
            if (ev.count) {
                ct.points = &pool[ev.first + (side == 0 ? 0 : ev.count)];
                ct.pointCount = ev.count;
            }
            for (Object* o : objects)
                NotifyObject(o, [&](Component* c) {
                    if (ev.kind == PairEvent::Begin) c->OnContactBegin(ct);
                    else if (ev.kind == PairEvent::Stay) c->OnContactStay(ct);
                    else c->OnContactEnd(ct);
                });
        }
    };
    for (const ContactEvent& ev : late) deliver(ev);
    for (size_t i = 0; i < events.size(); ++i) deliver(events[i]);
}

}  // namespace bx
