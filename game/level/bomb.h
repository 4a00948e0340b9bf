#pragma once
// An explosive crate: a hard enough knock, or an arrow, blows it up. The blast throws what is
// near, shakes the camera, counts towards the `TNT` goal, and leaves the crate spent (unseen,
// untouchable) until its object is activated again. Its object carries a sprite, a collider and
// a body; its first child's sound is the bang.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/level/level_host.h"

namespace bx {
class AudioSource;
}

namespace brondix {

class Bomb : public bx::Component {
public:
    float _triggerForce = 10;
    float _blowForce = 5000;
    float _blowRadius = 15;
    float _blowTime = 0.1f;
    float _cameraShake = 1;
    bx::Ref<bx::AudioSource> _sound;

    // Seconds the blast effect shows.
    static constexpr float PARTICLE_TIME = 1.5f;

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnContactBegin(const bx::Contact& contact) override;

    void Blow();
    void EnableIt();
    void DisableIt();
    bool spent() const { return _spent; }

    LevelHost& host() { return _host.Get(*this); }
    void SetHost(LevelHost* h) { _host.Set(h); }

private:
    LevelHostLink _host;
    bool _spent = false;
};

}  // namespace brondix
