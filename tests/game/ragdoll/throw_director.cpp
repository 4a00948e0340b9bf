/*
 * Runs one ragdoll throw and gathers its figures. Setup builds the level and the posed character
 * and makes the director the body's host; Update starts the throw once the preparation is over and
 * then samples the moving body. Scores and rest reports come in through addScore, EndMove and
 * StartMove, and the shared state decides whether points count. The rest count-down and the time
 * limit both finish in End, which fills the result. RunThrow wraps this in a fresh engine and
 * copies the result out before clearing the world.
 */
#include "throw_director.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/media/media_components.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "game/common/global_parameters.h"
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
    // Parsed without exceptions: an unreadable file gives empty text and so a discarded value.
    nlohmann::json file = nlohmann::json::parse(ss.str(), nullptr, false);
    auto poses = LoadStickManPoses(file, -1);
    if (options.pose >= 0 && size_t(options.pose) < poses.size()) {
        s->SetPose(poses[size_t(options.pose)]);
        // The start positions are a separate list that may be shorter than the poses; without an
        // entry the body stays where it is.
        if (size_t(options.pose) < s->StickPositions().size())
            s->object()->transform.SetPosition(s->StickPositions()[size_t(options.pose)]);
    } else {
        bx::Log().warn("throw: no pose {}; the template pose is used", options.pose);
    }
    // Seeded after the level and body are built, so random draws made while building do not shift
    // the throw's sequence.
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
        if (bx::Physics* physics = bx::Physics::Of(bx::engine())) physics->ResetProbe();
        for (bx::HingeJoint* h : s->object()->GetComponentsInChildren<bx::HingeJoint>()) _hinges.emplace_back(h);
    }
    if (_state == StickState::SIMULATING || _state == StickState::COUNTENDGAME) {
        for (StickmanPart* p : s->parts()) {
            bx::Vec3 v = p->transform().position();
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) result.finite = false;
        }
        for (const bx::Ref<bx::HingeJoint>& ref : _hinges) {
            bx::HingeJoint* h = ref.get();
            bx::RigidBody* other = h ? h->connectedBody() : nullptr;
            // A joint that broke this step holds nothing, though it is removed only at the frame's end.
            if (!other || !h->IsConnected()) continue;
            float gap = bx::Distance(h->transform().TransformPoint(h->anchor),
                                     other->transform().TransformPoint(h->connectedAnchor));
            result.gapSum += gap;
            ++result.gapSamples;
        }
        if (bx::RigidBody* rb = s->parts().empty() ? nullptr : s->parts().front()->RigidBody()) {
            double now = bx::engine().time.time - _throwTime;
            // One frame at 0.3 or faster discards the slow spell, so _slowSince holds the start of
            // the latest unbroken one.
            if (rb->velocity().Length() >= 0.3f) _slowSince = -1;
            else if (_slowSince < 0) _slowSince = now;
        }
        if (bx::engine().time.time - _throwTime >= options.timeLimit) End(false);
    }
}

void ThrowDirector::addScore(float amount, StickScore type) {
    // Exactly 20 is not a hard hit. Hits during the count-down still move the settling marks,
    // although their points are dropped below.
    if (type == StickScore::Damage && amount > 20 && _state != StickState::PREPARE && _state != StickState::ENDGAME) {
        result.lastHardHit = bx::engine().time.time - _throwTime;
        if (Stickman* s = _body.get()) _atHardHit = s->TransformToFollow()->position();
        _slowSince = -1;
    }
    if (_state != StickState::SIMULATING) return;
    // Fractions are cut per report, 12.9 counting as 12, which keeps total equal to the sum of
    // byKind.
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
    // Charged only after the first second, so movement renewed sooner costs nothing. Successive
    // count-downs take the counter from 4 to 3, 2, 1 and 0; at 0 StartMove does nothing and this
    // one runs to its end.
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
    if (bx::Physics* physics = bx::Physics::Of(bx::engine())) result.probe = physics->probe();
    // A last hard hit at 3.0 s and a slow spell from 4.5 s give 1.5; with no slow spell open, -1
    // remains.
    if (_slowSince >= 0) result.settleSeconds = _slowSince - result.lastHardHit;
    if (s) {
        result.bones = s->TotalBoneBreaksCount();
        result.flips = s->TotalFlipCount();
        result.airTime = s->TotalAirTime();
        result.maxVelo = s->MaxVelo();
        result.meters = s->TotalMeters();
        result.groundedAtEnd = s->IsGrounded();
        result.crawl = bx::Distance(s->TransformToFollow()->position(), _atHardHit);
    }
}

ThrowResult RunThrow(const ThrowOptions& options) {
    bx::Engine engine;
    engine.time.targetFrameRate = brondix::GlobalParameters::TARGET_FRAME_RATE;
    engine.time.fixedDeltaTime = brondix::GlobalParameters::PHYSICS_STEP;
    bx::RegisterPhysicsComponents();
    bx::RegisterMediaComponents();
    RegisterRagdollComponents();
    auto physics = bx::Physics::Install(engine);
    ThrowDirector* d = engine.world.Create("Director")->AddComponent<ThrowDirector>();
    d->options = options;
    ThrowResult out;
    if (d->Setup()) {
        // The 6 extra seconds leave room beyond the time limit: the defaults allow 0.5 + 90 + 6 =
        // 96.5 s of frames.
        int budget = int((options.prepareSeconds + options.timeLimit + 6) * GlobalParameters::TARGET_FRAME_RATE);
        engine.RunHeadlessUntil([d] { return d->state() == StickState::ENDGAME; }, budget);
        out = d->result;
    }
    engine.world.Clear();
    physics.reset();
    return out;
}

}  // namespace brondix::test
