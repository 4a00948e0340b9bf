#pragma once
// A text widget. The text may carry inline colour markup (see markup.h); marked runs take their
// own colour and the label's colour multiplies the whole text, so colour and alpha tweens cost
// no re-rendering. Rendered text is cached by the renderer until the text or size changes.
#include <string>

#include "engine/media/widget.h"

namespace bx {

enum class Align : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public Widget {
public:
    std::string text;
    int fontSize = 28;  // logical pixels
    Align alignment = Align::Center;

    void Read(FieldReader& r) override;
    void DrawWidget(Renderer& r, float inheritedAlpha) override;
};

// Reads an alignment written by name ("TopLeft" … "Center" … "BottomRight").
void ReadAlign(FieldReader& r, const char* key, Align& out);

}  // namespace bx
