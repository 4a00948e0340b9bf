#pragma once
// One arrow: it flies straight along its own −x axis, probes ahead for what it is about to hit,
// and sticks into it with a fixed joint, pushing what it struck and wounding a ragdoll segment.
// Triggers, wheels, saws and other arrows let it fly on; a bomb it strikes blows up and the arrow
// leaves play. Its template carries a collider, a body and two children with sounds (shoot, hit).
#include <limits>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/level/level_host.h"

namespace bx {
class AudioSource;
class Collider;
class FixedJoint;
class Transform;
}  // namespace bx

namespace brondix {

class Arrow : public bx::Component {
public:
    float _mass = 0.5f;
    float _speed = 150;
    float _forceMultiplier = 0.8f;
    float _damageMultiplier = 1;
    float _breakForce = std::numeric_limits<float>::infinity();
    bx::Transform* _transform = nullptr;
    bx::Vec2 _shootPosition{};
    std::optional<bx::RaycastHit> _hit;
    bool _isFlying = false;
    bx::Ref<bx::AudioSource> _shootSound;
    bx::Ref<bx::AudioSource> _hitSound;

    // Length of the forward probe, units.
    static constexpr float PROBE_LENGTH = 1.25f;
    // How far the arrow's head lies ahead of its origin, and how deep it goes into what it strikes.
    static constexpr float HEAD_REACH = 0.55f;
    static constexpr float HEAD_DEPTH = 0.12f;
    // Where an arrow that struck a bomb goes: this far below, out of play.
    static constexpr float OUT_OF_PLAY = 1000;

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter(bx::Collider& other) override;

    void Shoot();
    // Back to ready, as before its first flight: not flying, held by nothing, a trigger carried by
    // a body that only the arrow's own flight moves.
    void Ready();
    void PlayShootSound();
    void PlayHitSound();

    // Whether the arrow flies on past this collider without touching it.
    static bool PassesThrough(const bx::Collider& other);

    LevelHost& host() { return _host.Get(*this); }
    void SetHost(LevelHost* h) { _host.Set(h); }

private:
    void Attach(bx::Collider& other);
    void RemoveJoint();

    LevelHostLink _host;
};

}  // namespace brondix
