#pragma once
// Inline colour markup of labels, parsed into runs of text that share one colour. Two spellings
// are understood and may be mixed: "[RRGGBBAA]" or "[RRGGBB]" pushes a colour and "[-]" pops it;
// "<color=#RRGGBBAA>" or "<color=#RRGGBB>" pushes and "</color>" pops. A tag that does not parse
// stays in the text as it stands, and a pop with nothing pushed is dropped. Pure: no drawing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace bx {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs; text outside any tag takes `base`. Adjacent runs of the same colour
// are merged and empty runs dropped. A '\n' stays inside the run text.
std::vector<TextRun> ParseMarkup(std::string_view text, Color base = Color::White());

// The text without its tags.
std::string StripMarkup(std::string_view text);

}  // namespace bx
