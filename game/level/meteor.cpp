/*
 * The rock needs no Update: Start gives it its speed once, and the first contact runs the whole
 * ending, from shake and blast to particles and removal.
 */
#include "game/level/meteor.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "game/level/blast.h"

namespace brondix {

void Meteor::Read(bx::FieldReader& r) {
    r("_blowForce", _blowForce)("_blowRadius", _blowRadius)("_blowTime", _blowTime)("_cameraShake", _cameraShake);
    r.Require("_blowRadius", _blowRadius > 0, "must be above 0");
}

void Meteor::Start() {
    _rigidbody = bx::Ref<bx::RigidBody>(GetComponent<bx::RigidBody>());
    int v = object()->world().engine().random.Range(100, 150);
    if (bx::RigidBody* body = _rigidbody.get()) body->SetVelocity({0, -float(v), 0});
}

void Meteor::OnContactBegin(const bx::Contact& contact) {
    // Several contacts may begin in the step it lands: it blows once.
    if (_blown) return;
    // Set before the blast, so a contact reported while BlowAround runs would already find the
    // rock spent.
    _blown = true;
    // With the default fields this passes 0.1 * 4 = 0.4 and 1 * 100 * 0.0015 = 0.15.
    host().Shake(_blowTime * 4, _cameraShake * 100 * 0.0015f);
    const bx::Vec3 at = transform().position();
    BlowAround(object()->world(), at, _blowForce, _blowRadius);
    // A contact without points puts the effect at the rock's own position.
    host().EmitMeteorParticle(contact.pointCount > 0 ? contact.GetContact(0).point : at, PARTICLE_TIME);
    object()->world().Destroy(object());
}

}  // namespace brondix
