#pragma once
// A text widget. The text may carry inline colour markup (see markup.h); marked runs take their
// own colour and the label's colour multiplies the whole text, so colour and alpha tweens cost
// no re-rendering. Rendered text is cached by the renderer until the text or size changes. An
// outline (a colour with alpha above 0) draws the same text around itself in that colour, so light
// text reads over any background.
#include <string>

#include "engine/media/widget.h"

namespace bx {

enum class Align : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public Widget {
public:
    std::string text;
    int fontSize = 28;  // logical pixels
    Align alignment = Align::Center;
    Color outline{0, 0, 0, 0};
    float outlineWidth = 2;  // logical pixels
    // A text wider than the rectangle is drawn at the font size that fits it (a longer language).
    bool shrinkToFit = false;

    void Read(FieldReader& r) override;
    void DrawWidget(Renderer& r, float inheritedAlpha) override;
};

// Reads an alignment written by name ("TopLeft" … "Center" … "BottomRight").
void ReadAlign(FieldReader& r, const char* key, Align& out);

}  // namespace bx
