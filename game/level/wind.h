#pragma once
// A column of moving air on a prop: it stings a segment once as it enters, then pushes whatever
// stays inside, hardest at its own position and not at all a full height away.
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/level/props.h"

namespace bx {
class Collider;
}

namespace brondix {

class Wind : public Props {
public:
    bx::Vec2 _force{0, 450};
    int _damage = 50;

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void OnTriggerEnter(bx::Collider& other) override;
    void OnTriggerStay(bx::Collider& other) override;

    // The push on a body whose object stands at `at`: full at the wind's position, none at its
    // collider's full height or farther.
    bx::Vec3 PushAt(bx::Vec3 at) const;

private:
    bx::Ref<bx::Collider> _collider;
};

}  // namespace brondix
