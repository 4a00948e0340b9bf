#pragma once
// Which characters of a text the game's font cannot draw. A text with such characters shows
// empty boxes on screen, so content checks name them before a player sees them.
#include <memory>
#include <string>
#include <string_view>

namespace bx {

class FontCoverage {
public:
    // Opens the game's font; when it cannot be opened (logged), every character counts as missing.
    FontCoverage();
    ~FontCoverage();
    FontCoverage(const FontCoverage&) = delete;
    FontCoverage& operator=(const FontCoverage&) = delete;

    // The code points of a UTF-8 text that the font lacks, each once, in the order first met; line
    // breaks are not drawn and never count. A byte sequence that is not UTF-8 counts as U+FFFD.
    std::u32string Missing(std::string_view utf8) const;

private:
    struct Font;
    std::unique_ptr<Font> _font;
};

// "U+20BD", for messages.
std::string CodePointName(char32_t c);

}  // namespace bx
