#pragma once
// A bumper: a segment that strikes it is stopped dead and then kicked away from the bumper's
// centre, harder the farther from the centre it struck. Anything else with a body is kicked too;
// scenery without a body is ignored.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace brondix {

class RandomAudio;

class Bouncy : public bx::Component {
public:
    float _bounceForce = 50;
    bx::Vec3 _force{};  // the last kick
    // Drawing only: the bumper's sprite, which swells for a moment at every kick.
    bx::Link<bx::Object> _sprite;

    void Read(bx::FieldReader& r) override { r("_bounceForce", _bounceForce)("_sprite", _sprite); }
    void OnCreate() override;
    void OnContactBegin(const bx::Contact& contact) override;

private:
    bx::Ref<RandomAudio> _bouncyAudio;
};

}  // namespace brondix
