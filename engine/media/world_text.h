#pragma once
// Text in the world (the floating count-down digits): centred on its object by `alignment`,
// `size` world units per line, drawn among the sprites by the same sort keys.
#include <string>

#include "engine/core/component.h"
#include "engine/media/label.h"

namespace bx {

class Camera;
class Renderer;

class WorldText : public Component {
public:
    std::string text;
    Color color = Color::White();
    float size = 1;  // line height in world units
    Align alignment = Align::Center;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Read(FieldReader& r) override;
    void Draw(Renderer& r, const Camera& cam) const;
};

}  // namespace bx
