#pragma once
// A floating text (the count-down digits): it rises, fades and removes itself after `life` seconds.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brondix {

class FlyingText : public bx::Component {
public:
    std::string text;
    float life = 1;
    float rise = 0.8f;  // units per second upwards while it fades
    void Read(bx::FieldReader& r) override { r("text", text)("life", life)("rise", rise); }
    void Start() override;
    void Update() override;

private:
    float _age = 0;
};

}  // namespace brondix
