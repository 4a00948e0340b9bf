#pragma once
// Which addresses the game may hand to the desktop's opener.
#include <string>
#include <string_view>

namespace bx {

// True for an http:// or https:// address with something after the scheme, made only of printable
// ASCII (no spaces or control characters). Anything else could be a local file, a script, or an
// option to the opener.
bool IsOpenableUrl(std::string_view url);

// The address with every byte outside printable ASCII written as \xNN, for log lines.
std::string EscapeForLog(std::string_view text);

}  // namespace bx
