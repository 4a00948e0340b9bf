/*
 * Runs the character's ragdoll from the held pose through launch, flight and injury. OnCreate
 * collects the segments with Spine1 first, and that front entry serves as the reference body for
 * following, speed and ejection. StartSimulate frees the bodies and launches them; from then on
 * FixedUpdate feeds the FlightTracker and applies the behaviour it returns, while Update watches
 * for the last holder joint to go. Hits and tears reported by the segments become score,
 * broken-part records and slow motion, all passed on through the host.
 */
#include "game/ragdoll/stickman.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/common/global_parameters.h"
#include "game/ragdoll/spring_sets.h"
#include "game/ragdoll/stickman_host.h"
#include "game/ragdoll/stickman_part.h"
#include "game/ragdoll/stickman_pose.h"

namespace brondix {

namespace {

bool Listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Without a physics world the result is empty, which callers treat as nothing nearby.
std::vector<bx::Collider*> Overlap(bx::Vec3 centre, float radius) {
    bx::Physics* physics = bx::Physics::Of(bx::engine());
    if (!physics) return {};
    return physics->OverlapSphere(centre, radius);
}

}  // namespace

// Falls back to the idle host, so callers can use the result without checking whether a host was
// set.
StickmanHost& Stickman::host() const { return _host ? *_host : IdleStickmanHost(); }

void Stickman::Read(bx::FieldReader& r) {
    r("ArrowStart", ArrowStart)("ArrowEnd", ArrowEnd)("ScreamSound", ScreamSound)("OuchSound", OuchSound);
    r("Holders", Holders)("stickPos", stickPos);
    r("_screamMinPitch", _screamMinPitch)("_screamMaxPitch", _screamMaxPitch)("_slowMoTime", _slowMoTime);
    r("_checkVelocityEnd", _checkVelocityEnd)("_springForce", _springForce)("_damper", _damper);
    r("_maxAngularVelocity", _maxAngularVelocity);
}

void Stickman::OnCreate() {
    object()->name = "Player";
    _flight.SetGrounded(true);
    // The tracker compares speeds with its own copy, so the template's value has to be read before
    // this point.
    _flight.checkVelocityEnd = _checkVelocityEnd;
    _leftVehicle = false;
    // Holder points are found before the segments leave their nesting.
    for (const std::string& path : Holders) {
        bx::Object* h = bx::FieldReader::ResolvePath(object()->world(), object(), path);
        if (!h) bx::Log().warn("character: no holder point at \"{}\"", path);
        // An unresolved path is stored as an empty reference too; JoiningHolder skips it.
        _holders.emplace_back(h);
    }
    // The walk goes by child index, so it finishes before Init is called on any segment, which may
    // change the nesting.
    FindParts(object());
    for (StickmanPart* part : _parts) part->Init(this, GlobalParameters::STICK_BREAK_FORCE);
}

// Descends only through objects that carry a StickmanPart. Spine1 goes to the front wherever it is
// met: Head, Spine1 ends up as Spine1, Head. Other segments keep the order of the walk.
void Stickman::FindParts(bx::Object* parent) {
    for (size_t i = 0; i < parent->childCount(); ++i) {
        bx::Object* child = parent->Child(i);
        auto* part = child->GetComponent<StickmanPart>();
        if (!part) continue;
        if (part->Name == Spine1)
            _parts.insert(_parts.begin(), part);
        else
            _parts.push_back(part);
        FindParts(child);
    }
}

StickmanPart* Stickman::getStickPart(const std::string& nameFind) const {
    for (StickmanPart* p : _parts)
        if (p->Name == nameFind) return p;
    return nullptr;
}

bx::Transform* Stickman::TransformToFollow() { return _parts.empty() ? &transform() : &_parts.front()->transform(); }

// Decided by `_brokenParts` alone, which PartOnHit and AddBrokenPart fill.
bool Stickman::IsAlive() const { return !Listed(_brokenParts, Head); }

float Stickman::TimeScale() const { return bx::engine().time.timeScale; }
void Stickman::SetTimeScale(float scale) { bx::engine().time.timeScale = scale; }

// The order matters. The flag comes first because AddArrowForce does nothing without it. The
// bodies must stop being kinematic before the impulse, since kinematic bodies do not respond to
// forces, and before LimitSpin, which skips them. The spin is limited after the impulse that may
// have caused it.
void Stickman::StartSimulate(float power) {
    _isSimulating = true;
    JoiningHolder();
    for (StickmanPart* part : _parts) {
        part->CaptureAngleOffset();
        if (bx::RigidBody* rb = part->RigidBody()) rb->SetKinematic(false);
    }
    AddArrowForce(power);
    LimitSpin();
    _flight.StartAir(bx::engine().time.Now());
}

// Ties each holder point to the first collider within 0.15 that is not one of the character's
// segments. If that collider has no rigid body, the holder stays free; the search does not go on
// to the next collider.
void Stickman::JoiningHolder() {
    for (auto& holderRef : _holders) {
        bx::Object* holder = holderRef.get();
        if (!holder || !holder->parent()) continue;
        bx::RigidBody* found = nullptr;
        for (bx::Collider* c : Overlap(holder->transform.position(), 0.15f)) {
            if (c->object()->GetComponent<StickmanPart>()) continue;
            found = c->attachedRigidbody();
            break;
        }
        if (!found) continue;
        auto* joint = holder->parent()->AddComponent<bx::FixedJoint>();
        // The joint sits on the holder's parent, so the holder's local position is already in the
        // space the anchor needs.
        joint->anchor = holder->transform.localPosition();
        joint->SetConnectedBody(found);
        joint->breakForce = GlobalParameters::HOLDER_BREAK_FORCE;
        joint->breakTorque = GlobalParameters::HOLDER_BREAK_FORCE;
        joint->enablePreprocessing = false;
        _holdersJoints.emplace_back(joint);
        _isHoldVehicle = true;
    }
}

// Shares one impulse among the colliders around the arrow's head. The divisor counts all of them,
// including those without a segment: with r 1, f 400, an arrow of (2, 0, 0) and four colliders,
// each segment collider gets (200, 0, 0).
void Stickman::AddArrowForce(float amount) {
    bx::Object* end = ArrowEnd.get();
    if (!_isSimulating || !end || !end->activeInHierarchy()) return;
    bx::Vec3 at = end->transform.position();
    std::vector<bx::Collider*> found = Overlap(at, 1.0f);
    if (found.empty()) return;
    float r = bx::engine().random.Range(0.9f, 1.1f);
    float f = bx::Lerp(GlobalParameters::MIN_SIMULATE_FORCE, GlobalParameters::MAX_SIMULATE_FORCE, bx::Clamp01(amount));
    float n = float(found.size());
    // Not normalised: the distance between the aim points scales the launch.
    bx::Vec3 start = ArrowStart ? ArrowStart->transform.position() : transform().position();
    bx::Vec3 impulse = (at - start) * (r * f / n);
    for (bx::Collider* c : found) {
        auto* part = c->object()->GetComponent<StickmanPart>();
        if (!part || !part->RigidBody()) continue;
        part->RigidBody()->AddForceAtPosition(impulse, at, bx::ForceMode::Impulse);
    }
    // Hiding the arrow also blocks a second launch, because the check at the top requires it to be
    // active. When nothing was in reach, the arrow stays visible.
    end->SetActive(false);
}

// A reference to a joint that broke or was destroyed reads as empty, so one remaining joint is
// enough for true.
bool Stickman::CheckHolders() const {
    for (auto& j : _holdersJoints)
        if (j) return true;
    return false;
}

// Acts once per attempt: `_isHoldOutAll` latches on the first update without a holding joint. If
// no holder ever caught anything, that is the first update after the start.
void Stickman::Update() {
    if (!_isSimulating || _isHoldOutAll) return;
    if (CheckHolders() && _isHoldVehicle) return;
    _isHoldOutAll = true;
    _isHoldVehicle = false;
    StickmanHost& h = host();
    h.HideEject();
    if (h.HasVehicle()) h.SetVehicleEngineBroken();
}

// Only destroys the joints and pushes the reference segment; hiding the eject control and breaking
// the engine follow in Update once CheckHolders finds nothing left.
void Stickman::Eject() {
    for (auto& j : _holdersJoints)
        if (bx::Joint* joint = j.get()) object()->world().Destroy(joint);
    if (!_parts.empty())
        if (bx::RigidBody* rb = _parts.front()->RigidBody()) rb->AddForce({5000, 25000, 0}, bx::ForceMode::Force);
}

void Stickman::ZeroVelocity() {
    for (StickmanPart* p : _parts)
        if (bx::RigidBody* rb = p->RigidBody()) {
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
        }
}

// Scales the vector, so the axis of rotation is kept: with a limit of 7, a spin of (0, 0, 14) is
// halved to (0, 0, 7). A limit of zero or less turns this off.
void Stickman::LimitSpin() {
    if (_maxAngularVelocity <= 0) return;
    for (StickmanPart* p : _parts) {
        bx::RigidBody* rb = p->RigidBody();
        if (!rb || rb->isKinematic()) continue;
        bx::Vec3 w = rb->angularVelocity();
        float m = w.Length();
        if (m > _maxAngularVelocity) rb->SetAngularVelocity(w * (_maxAngularVelocity / m));
    }
}

void Stickman::FixedUpdate() {
    if (!_isSimulating || _parts.empty()) return;
    StickmanPart* spine = _parts.front();
    bx::RigidBody* rb = spine->RigidBody();
    if (!rb) return;
    FlightInput in;
    in.now = bx::engine().time.Now();
    in.stepLength = bx::engine().time.fixedDeltaTime;
    in.speed = rb->velocity().Length();
    in.angularZ = rb->angularVelocity().z;
    in.holdVehicle = _isHoldVehicle;
    StickmanHost& h = host();
    // The grounded walk only matters while the attempt runs.
    if (h.CheckState(StickState::SIMULATING) || h.CheckState(StickState::COUNTENDGAME)) {
        in.grounded = spine->CheckForGrounded();
        StickmanPart* head = getStickPart(Head);
        in.headSpeed = head && head->RigidBody() ? head->RigidBody()->velocity().Length() : 0;
    }
    auto& random = bx::engine().random;
    // The host is passed twice because it serves both as score receiver and as vehicle link.
    FlightTracker::Result r = _flight.Step(h, h, random, in);
    if (r.scream) Scream(random.Range(_screamMinPitch, _screamMaxPitch));
    // None means the attempt is not running; the springs then stay as they were.
    if (r.behaviour != Behaviour::None) SetBehaviour(int(r.behaviour));
}

// The numbers are the values of the Behaviour enum. An unchanged type returns early, so the
// springs are not cleared and set again on each physics step.
void Stickman::SetBehaviour(int type) {
    if (type == _bevID) return;
    _bevID = type;
    // Needed because the sets do not cover the same segments: without it, the head and feet would
    // keep their previous springs when switching to flight, which has no entry for them.
    for (StickmanPart* p : _parts) p->ClearSpring();
    switch (type) {
        case 0: SetSpringRelax(); break;
        case 1: SetSpringDefence(); break;
        case 2: SetSpringFly(); break;
        case 3: SetSpringVehicle(); break;
        default: break;
    }
}

namespace {
// Uses target A only, so an alternating entry in a set applied here would hold its first target.
void ApplyFixed(const Stickman& s, std::span<const SegmentSpring> set) {
    for (const SegmentSpring& e : set)
        if (StickmanPart* p = s.getStickPart(e.segment)) p->SetSpring(PartSpring{e.spring, e.damper, e.targetA});
}
}  // namespace

void Stickman::SetSpringRelax() { ApplyFixed(*this, RelaxSprings()); }
void Stickman::SetSpringDefence() { ApplyFixed(*this, DefenceSprings()); }

void Stickman::SetSpringFly() {
    for (const SegmentSpring& e : FlySprings()) {
        StickmanPart* p = getStickPart(e.segment);
        if (!p) continue;
        // Both springs share strength and damping and differ only in target; each is held for half
        // a second.
        if (e.alternate)
            p->SetSpring(std::vector<PartSpring>{{e.spring, e.damper, e.targetA}, {e.spring, e.damper, e.targetB}},
                         std::vector<float>{0.5f, 0.5f});
        else
            p->SetSpring(PartSpring{e.spring, e.damper, e.targetA});
    }
}

void Stickman::SetSpringVehicle() {
    for (const RidingSpring& e : RidingSprings())
        if (StickmanPart* p = getStickPart(e.segment)) p->SetSpring(_springForce * e.springScale, _damper * e.damperScale);
}

void Stickman::AddBrokenPart(const std::string& name) {
    if (!Listed(_brokenParts, name)) _brokenParts.push_back(name);
}

// The score grows with the number of different segments torn so far. With a multiplier of 1.5 the
// first gives 1.5 x 75 x 5 = 562.5, cut to 562; the second gives 675.
void Stickman::PartOnTear(StickmanPart* stickPart) {
    if (!stickPart) return;
    if (!Listed(_tearedParts, stickPart->Name)) _tearedParts.push_back(stickPart->Name);
    float n = float(_tearedParts.size());
    host().addScore(float(int(stickPart->DamageMultiplier() * 75.0f * (n + 4.0f))), StickScore::Tear);
}

void Stickman::PartOnHit(StickmanPart* stickPart, int damageScore) {
    if (!_isSimulating || !stickPart) return;
    StickmanHost& h = host();
    h.addScore(float(damageScore), StickScore::Damage);
    if (float(damageScore) > GlobalParameters::STICK_DAMAGE_TO_BREAK) h.RungRungRung();
    // Takes the segment's multiplier back out, so breaking depends on the bare hit: a score of 300
    // with multiplier 2 counts as 150. The ring above uses the full score and can sound without a
    // break.
    float w = float(damageScore) / stickPart->DamageMultiplier();
    // The negated form also returns when `w` is not a number, as 0 / 0 would make it.
    if (!(w > GlobalParameters::STICK_DAMAGE_TO_BREAK)) return;
    const std::string& name = stickPart->Name;
    // Comes before the check for earlier injuries, so a hard hit on an already broken segment
    // slows the game again. The first entry must equal the name, the second need only occur in it.
    if (name == _bonesToSlowmo[0] || name.find(_bonesToSlowmo[1]) != std::string::npos) SlowMo();
    if (Listed(_tearedParts, name) || Listed(_brokenParts, name)) return;
    _brokenParts.push_back(name);
    if (name == Head) {
        StopScream();
        // A broken head also makes the character let go of whatever it holds.
        for (auto& j : _holdersJoints)
            if (bx::Joint* joint = j.get()) object()->world().Destroy(joint);
    }
}

void Stickman::SlowMo() {
    if (!host().SlowMoSetting()) return;
    // Stops a slow motion still in progress, whose end would otherwise restore normal speed in the
    // middle of the new one.
    StopRoutine("StartSlowMo");
    StartRoutine(StartSlowMo(_slowMoTime), "StartSlowMo");
}

bx::Routine Stickman::StartSlowMo(float duration) {
    _slowMoRunning = true;
    bx::engine().time.timeScale = 0.3f;
    // Waits in real time because game time is slowed too: one second of game time at 0.3 would
    // last about 3.3 real seconds.
    co_await bx::WaitRealSeconds(duration);
    bx::engine().time.timeScale = 1.0f;
    _slowMoRunning = false;
}

void Stickman::OnDestroy() {
    // A character removed in the middle of its slow motion would leave the game slowed for good.
    if (_slowMoRunning) bx::engine().time.timeScale = 1.0f;
}

void Stickman::Scream(float pitch) {
    (void)pitch;  // drawn for the scream; the sound keeps its own pitch
    StickmanHost& h = host();
    bx::Object* sound = ScreamSound.get();
    // A scream already playing is not restarted, and a torn-off head stays silent.
    if (!h.SoundSetting() || h.IsSoundPlaying(sound) || Listed(_tearedParts, Head)) return;
    h.PlaySound(sound, 1.0f);
}

void Stickman::StopScream() {
    StickmanHost& h = host();
    bx::Object* sound = ScreamSound.get();
    if (h.IsSoundPlaying(sound)) h.StopSound(sound);
}

// Segments whose name is not found are skipped, so a character that has lost some still takes the
// rest of the pose.
void Stickman::SetPose(const StickManPose& pose) {
    bx::Object* root = object();
    if (bx::Object* end = ArrowEnd.get()) end->transform.SetLocalPosition(pose.arrowEnd);
    auto angles = [&](const char* name, bx::Vec3 euler) {
        if (bx::Object* o = root->Find(name)) o->transform.SetLocalEulerAngles(euler);
    };
    // `dz` is added to the record's own depth: with z 0 in the record, ArmLU lands at 1, LegLU at
    // 0.5 and ArmRU at -1.
    auto place = [&](const char* name, bx::Vec3 p, float dz) {
        if (bx::Object* o = root->Find(name)) o->transform.SetLocalPosition({p.x, p.y, p.z + dz});
    };
    angles(Head, pose.Head);
    angles(Spine1, pose.spine1);
    angles(Spine2, pose.spine2);
    angles(Spine3, pose.spine3);
    angles(ArmLU, pose.ArmLU);
    angles(ArmLL, pose.ArmLL);
    angles(ArmRU, pose.ArmRU);
    angles(ArmRL, pose.ArmRL);
    angles(LegLU, pose.LegLU);
    angles(LegLL, pose.LegLL);
    angles(FootL, pose.FootL);
    angles(LegRU, pose.LegRU);
    angles(LegRL, pose.LegRL);
    angles(FootR, pose.FootR);
    place(Head, pose.HeadT, 0);
    place(Spine1, pose.spine1T, 0);
    place(Spine2, pose.spine2T, 0);
    place(Spine3, pose.spine3T, 0);
    // Depth layers the sprites: left limbs on one side of the body's plane, right on the other.
    place(ArmLU, pose.ArmLUT, 1);
    place(ArmLL, pose.ArmLLT, 1);
    place(LegLU, pose.LegLUT, 0.5f);
    place(LegLL, pose.LegLLT, 0.5f);
    place(FootL, pose.FootLT, 0.5f);
    place(ArmRU, pose.ArmRUT, -1);
    place(ArmRL, pose.ArmRLT, -1);
    place(LegRU, pose.LegRUT, -0.5f);
    place(LegRL, pose.LegRLT, -0.5f);
    place(FootR, pose.FootRT, -0.5f);
}

}  // namespace brondix
