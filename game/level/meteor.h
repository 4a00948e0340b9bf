#pragma once
// A falling rock of the meteor rain: it starts straight down at 100 to 149 units a second and
// explodes on its first contact with anything, throwing what is near and shaking the camera. It
// counts towards no goal and makes no sound of its own.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/level/level_host.h"

namespace bx {
class RigidBody;
}

namespace brondix {

class Meteor : public bx::Component {
public:
    float _blowForce = 2500;
    float _blowRadius = 15;
    float _blowTime = 0.1f;
    float _cameraShake = 1;
    bx::Ref<bx::RigidBody> _rigidbody;

    // Seconds the blast effect shows.
    static constexpr float PARTICLE_TIME = 5;

    void Read(bx::FieldReader& r) override;
    void Start() override;
    void OnContactBegin(const bx::Contact& contact) override;

    LevelHost& host() { return _host.Get(*this); }
    void SetHost(LevelHost* h) { _host.Set(h); }

private:
    LevelHostLink _host;
    bool _blown = false;
};

}  // namespace brondix
