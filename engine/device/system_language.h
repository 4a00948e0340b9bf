#pragma once
// The user's language from the POSIX locale variables.
#include <functional>
#include <string>
#include <string_view>

namespace bx {

// Reads one environment variable; an unset variable reads as empty.
using EnvLookup = std::function<std::string(const char* name)>;

// The process environment.
std::string ProcessEnv(const char* name);

// The lower-case language code of a locale name ("ru_RU.UTF-8" -> "ru"); empty for the C and POSIX
// locales and for anything that does not start with a language code.
std::string LanguageOfLocale(std::string_view locale);

// The language of the first non-empty of LC_ALL, LC_MESSAGES and LANG, as LanguageOfLocale.
std::string SystemLanguage(const EnvLookup& env);

}  // namespace bx
