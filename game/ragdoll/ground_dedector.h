#pragma once
// Ground-contact detector carried by every ragdoll segment and vehicle part. Each detector knows
// whether its own body touches ground, which detector it last touched, and through which joints it
// hangs together with its neighbours; the grounded test walks that graph from one detector.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bx {
class RigidBody;
}

namespace brondix {

class GroundDedector : public bx::Component {
public:
    // One joint between two detectors. Links are numbered -1, -2, ... in creation order so they
    // never collide with detector identifiers (which are positive) in the shared visited list.
    struct GdLink {
        int Id = 0;
        bx::Ref<bx::Tracked> Joint;
        bx::Ref<GroundDedector> Parent;
        bx::Ref<GroundDedector> Child;
        // The physics engine removes a broken joint; a link over it stays and reads as broken.
        bool IsBroken() const { return !Joint; }

        static int _lastId;
    };

    GroundDedector();

    void OnCreate() override;
    void OnContactBegin(const bx::Contact& contact) override;
    void OnContactEnd(const bx::Contact& contact) override;

    // Contact tracking by the other object of the contact (what the notifications above feed).
    virtual void ContactBegan(bx::Object* other);
    virtual void ContactEnded(bx::Object* other);

    bool CheckForGrounded();
    static bool Check(GroundDedector* detector, std::vector<int>& ids);

    // Links `child` (the joint's owner) to `parent` (the detector of the connected body).
    static GdLink MakeLink(bx::Tracked* joint, GroundDedector* parent, GroundDedector* child);

    bool TouchGround() const { return _touchGround; }
    void SetTouchGround(bool on) { _touchGround = on; }
    GroundDedector* Collided() const { return _collided.get(); }
    const std::vector<GdLink>& Links() const { return _links; }
    int DetectorId() const { return _detectorId; }
    bx::RigidBody* Rigidbody() const { return _rigidbody; }

protected:
    bx::RigidBody* _rigidbody = nullptr;
    std::vector<GdLink> _links;
    std::vector<int> _checkedIds;
    bool _touchGround = false;
    bx::Ref<GroundDedector> _collided;

private:
    int _detectorId;
};

}  // namespace brondix
