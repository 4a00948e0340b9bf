#include "throw_director.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/media/media_components.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "game/ragdoll/ragdoll_components.h"
#include "game/ragdoll/stickman_part.h"
#include "game/ragdoll/stickman_pose.h"

namespace brondix::test {

bool ThrowDirector::Setup() {
    auto& t = bx::Templates::Global();
    bx::World& world = object()->world();
    if (!t.Instantiate(world, options.level, bx::Vec3{}, bx::Quat{}).ok()) return false;
    auto made = t.Instantiate(world, "characters/stickman_" + std::to_string(options.character), bx::Vec3{}, bx::Quat{});
    if (!made.ok()) return false;
    Stickman* s = made.value()->GetComponent<Stickman>();
    if (!s) return false;
    s->SetHost(this);
    _body = bx::Ref<Stickman>(s);

    std::ifstream in(t.ContentRoot() + "/StickManPose.json");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json file = nlohmann::json::parse(ss.str(), nullptr, false);
    auto poses = LoadStickManPoses(file, -1);
    if (options.pose >= 0 && size_t(options.pose) < poses.size()) {
        s->SetPose(poses[size_t(options.pose)]);
        if (size_t(options.pose) < s->StickPositions().size())
            s->object()->transform.SetPosition(s->StickPositions()[size_t(options.pose)]);
    } else {
        bx::Log().warn("throw: no pose {}; the template pose is used", options.pose);
    }
    bx::engine().random.Seed(options.seed);
    _prepareUntil = bx::engine().time.time + options.prepareSeconds;
    return true;
}

void ThrowDirector::Update() {
    Stickman* s = _body.get();
    if (!s) return;
    if (_state == StickState::PREPARE && bx::engine().time.time >= _prepareUntil) {
        _state = StickState::SIMULATING;
        _throwTime = bx::engine().time.time;
        s->StartSimulate(options.power);
        if (getenv("GAPDBG"))
            for (bx::HingeJoint* h : s->object()->GetComponentsInChildren<bx::HingeJoint>()) {
                bx::Vec3 a = h->transform().TransformPoint(h->anchor), p = h->transform().position();
                bx::Vec3 c = h->connectedBody()->transform().position();
                fprintf(stderr, "%s pos %.3f %.3f %.3f pivot %.3f %.3f %.3f conn %s %.3f %.3f %.3f lim %.1f..%.1f\n", h->object()->name.c_str(), p.x, p.y, p.z, a.x, a.y, a.z,
                        h->connectedBody()->object()->name.c_str(), c.x, c.y, c.z, h->limits.min, h->limits.max);
            }
    }
    if (_state == StickState::SIMULATING || _state == StickState::COUNTENDGAME) {
        for (StickmanPart* p : s->parts()) {
            bx::Vec3 v = p->transform().position();
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) result.finite = false;
        }
        for (bx::HingeJoint* h : s->object()->GetComponentsInChildren<bx::HingeJoint>()) {
            bx::RigidBody* other = h->connectedBody();
            if (!other) continue;
            float gap = bx::Distance(h->transform().TransformPoint(h->anchor),
                                     other->transform().TransformPoint(h->connectedAnchor));
            if (getenv("GAPDBG2") && gap > atof(getenv("GAPDBG2"))) {
                bx::RigidBody* own = h->object()->GetComponent<bx::RigidBody>();
                bx::Vec3 a = h->transform().position(), b = own->position(), c = other->transform().position(), d = other->position();
                fprintf(stderr, "  %s obj %.2f %.2f %.2f rb %.2f %.2f %.2f sleep %d kin %d | %s obj %.2f %.2f %.2f rb %.2f %.2f %.2f sleep %d kin %d v %.2f %.2f\n",
                        h->object()->name.c_str(), a.x, a.y, a.z, b.x, b.y, b.z, own->IsSleeping(), own->isKinematic(),
                        other->object()->name.c_str(), c.x, c.y, c.z, d.x, d.y, d.z, other->IsSleeping(), other->isKinematic(), own->velocity().x, own->velocity().y);
                fprintf(stderr, "     other v %.2f %.2f w %.2f own w %.2f angle %.1f\n", other->velocity().x, other->velocity().y, other->angularVelocity().z, own->angularVelocity().z, h->angle());
            }
            if (getenv("GAPDBG") && gap > 0.3f)
                fprintf(stderr, "t=%.3f %s gap %.3f conn %d destroyed %d enabled %d\n", bx::engine().time.time - _throwTime,
                        h->object()->name.c_str(), gap, h->IsConnected(), h->IsDestroyed(), h->IsActiveAndEnabled());
            result.maxJointGap = std::max(result.maxJointGap, gap);
            result.gapSum += gap;
            ++result.gapSamples;
        }
        if (bx::engine().time.time - _throwTime >= options.timeLimit) End(false);
    }
}

void ThrowDirector::addScore(float amount, StickScore type) {
    if (_state != StickState::SIMULATING) return;
    auto a = int64_t(amount);
    result.total += a;
    result.byKind[int(type)] += a;
}

void ThrowDirector::EndMove() {
    _state = StickState::COUNTENDGAME;
    StopAllRoutines();
    StartRoutine(CountDown(), "CountDown");
}

bx::Routine ThrowDirector::CountDown() {
    co_await bx::WaitSeconds(1);
    --_endMoveCount;  // "3"
    co_await bx::WaitSeconds(1);
    co_await bx::WaitSeconds(1);
    co_await bx::WaitSeconds(1);
    End(true);
}

void ThrowDirector::StartMove() {
    if (_endMoveCount > 0) {
        _state = StickState::SIMULATING;
        StopAllRoutines();
    }
}

void ThrowDirector::End(bool byRest) {
    if (_state == StickState::ENDGAME) return;
    StopAllRoutines();
    _state = StickState::ENDGAME;
    Stickman* s = _body.get();
    result.ok = true;
    result.ended = true;
    result.restEnded = byRest;
    result.endSeconds = bx::engine().time.time - _throwTime;
    if (s) {
        result.bones = s->TotalBoneBreaksCount();
        result.flips = s->TotalFlipCount();
        result.airTime = s->TotalAirTime();
        result.maxVelo = s->MaxVelo();
        result.meters = s->TotalMeters();
        result.groundedAtEnd = s->IsGrounded();
    }
}

ThrowResult RunThrow(const ThrowOptions& options) {
    bx::Engine engine;
    engine.time.targetFrameRate = 90;
    engine.time.fixedDeltaTime = 0.018f;
    bx::RegisterPhysicsComponents();
    bx::RegisterMediaComponents();
    RegisterRagdollComponents();
    auto physics = bx::Physics::Install(engine);
    ThrowDirector* d = engine.world.Create("Director")->AddComponent<ThrowDirector>();
    d->options = options;
    ThrowResult out;
    if (d->Setup()) {
        int budget = int((options.prepareSeconds + options.timeLimit + 6) * 90);
        engine.RunHeadlessUntil([d] { return d->state() == StickState::ENDGAME; }, budget);
        out = d->result;
    }
    engine.world.Clear();
    physics.reset();
    return out;
}

}  // namespace brondix::test
