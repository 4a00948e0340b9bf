/*
 * Checks addresses before they are opened and makes refused ones readable in the log.
 */
#include "engine/device/url_policy.h"

#include <fmt/format.h>

namespace bx {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool Printable(char c) { return c > 0x20 && c < 0x7f; }

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest || url[rest] == '/') return false;
    for (char c : url)
        if (!Printable(c)) return false;
    return true;
}

std::string EscapeForLog(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The unsigned cast below keeps a byte such as 0xE9 at two digits, \xe9, where char is
        // signed.
        if (Printable(c) || c == ' ')
            out += c;
        else
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    }
    return out;
}

}  // namespace bx
