#include "game/level/bricks.h"

#include "engine/core/object.h"
#include "engine/physics/contact.h"

namespace brondix {

void Bricks::OnContactBegin(const bx::Contact& contact) {
    // A brick's collider may sit on a child of the brick's object.
    const bx::Object* other = contact.otherObject;
    if (other && other->GetComponentInParent<Bricks>()) return;
    if (RandomAudio* sound = brickSound.get()) sound->Play(1.0f);
}

}  // namespace brondix
