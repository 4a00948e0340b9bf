#pragma once
// A spinning blade on a prop: whatever touches it is dragged along its rim and spun, and a
// segment held against it is cut on every physics step of the contact. Its hum and cutting sound
// play whatever the sound switch says: the blade is heard even in a silent game.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/level/props.h"

namespace bx {
class AudioSource;
class Object;
}  // namespace bx

namespace brondix {

class StickmanPart;

class Saw : public Props {
public:
    float _damageMultiplier = 1;
    // Degrees per second about z (negative: clockwise); times `side` at start.
    float _rotateSpeed = -500;
    int side = 1;
    float _force = 750;
    // Seconds the cutting sound is held before the hum may take over.
    float _activeSoundMinTime = 0.1f;
    std::string _idleSound = "saw_idle";
    std::string _activeSound = "saw_cut";
    // The turning object; its own object when the template names none.
    bx::Link<bx::Object> _rotate;

    void Read(bx::FieldReader& r) override;
    void Start() override;
    void Update() override;
    void OnContactBegin(const bx::Contact& contact) override;
    void OnContactStay(const bx::Contact& contact) override;
    void OnContactEnd(const bx::Contact& contact) override;

    // Remaining hold time of the cutting sound (0: humming).
    float holdTime() const { return _time; }
    bx::Vec3 lastPush() const { return _tempForce; }

private:
    void Cut(const bx::Contact& contact);
    void PlayActiveSound();
    void PlayIdleSound();

    StickmanPart* _part = nullptr;
    bx::Vec3 _tempForce{};
    float _time = 0;
    bool _mutedForPause = false;
    bx::Ref<bx::Object> _rotateObject;
    bx::Ref<bx::AudioSource> _audio;
};

}  // namespace brondix
