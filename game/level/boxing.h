#pragma once
// A boxing glove: armed on every activation, it punches the first segment that touches it
// towards its left, then slides away along its arm. Later touches do nothing until it is
// armed again.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brondix {

class Boxing : public bx::Component {
public:
    bool _canPush = true;
    float _pushForce = 800;

    void Read(bx::FieldReader& r) override { r("_pushForce", _pushForce); }
    void OnEnable() override;
    void FixedUpdate() override;
    void OnContactBegin(const bx::Contact& contact) override;

    // While it slides away after a punch the glove passes through everything, and it stays so
    // until nothing moving overlaps it.
    bool passing() const { return _passing; }

private:
    void SetPassing(bool on);

    bool _passing = false;
};

}  // namespace brondix
