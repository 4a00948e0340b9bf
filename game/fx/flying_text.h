#pragma once
// A world-space text (the count-down digits) that rises, fades and removes itself.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace bx {
class WorldText;
}

namespace brondix {

class FlyingText : public bx::Component {
public:
    // What to show, given before the text starts (empty: the template's own text).
    std::string text;
    float LifeTime = 1;   // seconds from creation to removal
    float MoveSpeed = 1;  // units risen
    float MoveTime = 0.5f;
    float FadeDelay = 0.5f;
    double startTime = 0;  // game time at creation

    // The text component on the same object (null without one).
    bx::WorldText* Text() const { return _text; }

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    bx::WorldText* _text = nullptr;
};

}  // namespace brondix
