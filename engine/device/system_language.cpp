/*
 * Derives a language code from the locale variables, read through a lookup function that the
 * caller supplies.
 */
#include "engine/device/system_language.h"

#include <cstdlib>

namespace bx {

std::string ProcessEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view lang = locale.substr(0, locale.find_first_of("_.@"));
    // This also turns away "C", with one letter, and "POSIX", with five.
    if (lang.size() < 2 || lang.size() > 3) return {};
    std::string code;
    for (char c : lang) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return {};
        code += c;
    }
    return code;
}

std::string SystemLanguage(const EnvLookup& env) {
    // The order the C library uses for message texts.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = env(name);
        // The first non-empty variable decides even without a language: LC_ALL "C" hides LANG
        // "ru_RU".
        if (!value.empty()) return LanguageOfLocale(value);
    }
    return {};
}

}  // namespace bx
