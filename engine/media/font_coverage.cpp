/*
 * Finds the characters a font cannot draw by decoding UTF-8 text one code point at a time and
 * asking SDL_ttf about each. Every decoding step moves at least one byte forward, so the scan also
 * ends on broken text.
 */
#include "engine/media/font_coverage.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/media/renderer_impl.h"

namespace bx {

namespace {

// Decodes one code point at `at`, moving past it; U+FFFD and one byte for a broken sequence.
char32_t NextCodePoint(std::string_view s, size_t& at) {
    constexpr char32_t kBad = 0xFFFD;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(at);
    // The lead byte's high bits tell how many bytes follow: 0xE2 >> 4 is 0xE, so two. A stray
    // continuation byte such as 0x82 fits no pattern and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || at + size_t(extra) >= s.size()) {  // a lead byte cut short by the end
        ++at;
        return kBad;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(at + size_t(k));
        if ((n >> 6) != 0x2) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh.
            ++at;
            return kBad;
        }
        // For E2 82 BD, c goes 0x2, 0x82, 0x20BD.
        c = (c << 6) | (n & 0x3F);
    }
    at += size_t(extra) + 1;
    // Overlong forms, surrogates and values past the last plane are not characters.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return kBad;
    return c;
}

}  // namespace

struct FontCoverage::Font {
    TTF_Font* ttf = nullptr;
};

FontCoverage::FontCoverage() : _font(std::make_unique<Font>()) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log().error("text: TTF_Init failed: {}", TTF_GetError());
    _font->ttf = TTF_OpenFontIndex(Renderer::kFontPath, 16, 0);
    if (!_font->ttf) Log().error("text: cannot open the font {}: {}", Renderer::kFontPath, TTF_GetError());
}

FontCoverage::~FontCoverage() {
    if (_font->ttf) TTF_CloseFont(_font->ttf);
}

std::u32string FontCoverage::Missing(std::string_view utf8) const {
    std::u32string missing;
    for (size_t at = 0; at < utf8.size();) {
        char32_t c = NextCodePoint(utf8, at);
        if (c == U'\n') continue;
        // U+FFFD is ruled out before the font is asked, so broken bytes are reported even if the
        // font has that glyph.
        bool drawn = _font->ttf && c != 0xFFFD && TTF_GlyphIsProvided32(_font->ttf, Uint32(c));
        if (!drawn && missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
    return missing;
}

std::string CodePointName(char32_t c) { return fmt::format("U+{:04X}", static_cast<uint32_t>(c)); }

}  // namespace bx
