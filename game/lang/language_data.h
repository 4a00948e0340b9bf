#pragma once
// Every text that depends on the player's language: one entry per key, each an array indexed by
// the language index (0 the base texts, 1 Russian; 2 and 3 exist and are empty). The texts are
// read from the language file under the content folder the first time one is asked for.
//
// A missing or damaged file never stops the game: what cannot be read is logged once, a missing
// Russian text falls back to the base text, and a key without any text reads as its own name.
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/lang/text_keys.h"

namespace brondix {

class LanguageData {
public:
    static constexpr int kLanguages = 4;
    static constexpr int kWritten = 2;  // the languages the file holds: base and Russian
    using Texts = std::array<std::string, kLanguages>;
    // The content name of the language file.
    static constexpr const char* kFile = "lang/LanguageData";

    static const Texts& Of(TextKey key);
    // An index outside 0 to 3 is logged once and reads the base text.
    static const std::string& Text(TextKey key, int langid);
    // For content that names its text: an unknown name is logged once and reads as the name itself.
    static std::string Text(std::string_view keyName, int langid);

    static std::optional<TextKey> Find(std::string_view keyName);
    static const char* Name(TextKey key);

    // Reads the file again, from the content folder in use now.
    static void Reload();
};

// Every fault of a language document, each naming `file` and the JSON path inside it: a key the
// game does not have, a key without texts, an entry that is not [base text, Russian text], an
// empty text, or a Russian text whose "{0}" placeholders differ from the base text's.
std::vector<std::string> CheckLanguageDocument(const nlohmann::json& doc, const std::string& file);

// The texts of a language document whose characters the game's font cannot draw.
std::vector<std::string> CheckLanguageGlyphs(const nlohmann::json& doc, const std::string& file);

}  // namespace brondix
