/*
 * Splits a label string into runs of one colour by scanning it from left to right. At each
 * position ReadTag either recognises a tag, which pushes or pops the colour stack, or reports
 * none, and then one character joins the pending text. Pending text becomes a run when a tag or
 * the end of the input is reached, in the colour on top of the stack.
 */
#include "engine/media/markup.h"

namespace bx {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six or eight hex digits, exactly.
bool ParseHex(std::string_view s, Color& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 255 because six digits leave it untouched: FF8000 gives 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = unsigned(hi * 16 + lo);
    }
    out = Color::Rgba8(v[0], v[1], v[2], v[3]);
    return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

enum class Tag { None, Push, Pop };

// Reads a tag at the start of `s`; `length` is how much of `s` it takes.
Tag ReadTag(std::string_view s, Color& color, size_t& length) {
    if (s.empty()) return Tag::None;
    if (s[0] == '[') {
        size_t close = s.find(']');
        if (close == std::string_view::npos) return Tag::None;
        std::string_view body = s.substr(1, close - 1);
        length = close + 1;
        if (body == "-") return Tag::Pop;
        return ParseHex(body, color) ? Tag::Push : Tag::None;
    }
    if (s[0] == '<') {
        constexpr std::string_view kClose = "</color>";
        if (StartsWith(s, kClose)) {
            length = kClose.size();
            return Tag::Pop;
        }
        constexpr std::string_view kOpen = "<color=#";
        if (!StartsWith(s, kOpen)) return Tag::None;
        size_t close = s.find('>');
        if (close == std::string_view::npos) return Tag::None;
        length = close + 1;
        return ParseHex(s.substr(kOpen.size(), close - kOpen.size()), color) ? Tag::Push : Tag::None;
    }
    return Tag::None;
}

}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    // The base colour sits at the bottom and is never popped, so the stack always has a top.
    std::vector<Color> stack{base};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += pending;
        else
            runs.push_back({pending, stack.back()});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        Color c;
        size_t len = 0;
        Tag tag = ReadTag(text.substr(i), c, len);
        if (tag == Tag::None) {
            // Only one character is taken, so a tag inside a failed one is still found: in
            // "[x[FF0000]" the first two characters stay text and the rest pushes red.
            pending += text[i++];
            continue;
        }
        // Flushed before the stack changes, since the text so far belongs to the old colour.
        flush();
        if (tag == Tag::Push)
            stack.push_back(c);
        else if (stack.size() > 1)
            stack.pop_back();
        i += len;
    }
    flush();
    return runs;
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    for (auto& r : ParseMarkup(text)) out += r.text;
    return out;
}

}  // namespace bx
