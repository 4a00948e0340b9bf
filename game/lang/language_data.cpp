/*
 * Turns the language document into a table of four strings per key and answers lookups from it. Of
 * and Text go through Loaded, which fills one function-local table on first use. Reload refills
 * that table in place, so a reference handed out earlier stays valid and then shows the new
 * string. Loading replaces what it can't use with fallbacks, while CheckLanguageDocument lists the
 * faults that Load logs as warnings. CheckLanguageGlyphs stands apart and tests a document's
 * characters against the font.
 */
#include "game/lang/language_data.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/media/font_coverage.h"

namespace brondix {

namespace {

// Expanded from the same list as TextKey, so a key's value is its index here: PLAY is second in
// the list, has the value 1, and kNames[1] is "PLAY".
constexpr const char* kNames[] = {
#define BRONDIX_TEXT_KEY_NAME(name) #name,
    BRONDIX_TEXT_KEYS(BRONDIX_TEXT_KEY_NAME)
#undef BRONDIX_TEXT_KEY_NAME
};
static_assert(std::size(kNames) == size_t(kTextKeyCount));

struct Table {
    bool loaded = false;
    std::array<LanguageData::Texts, kTextKeyCount> texts;
    // Names already warned about, so a text asked for repeatedly logs one line. Load empties this
    // set and the next, so after a reload the same warning can appear again.
    std::set<std::string, std::less<>> unknownNamesLogged;
    std::set<int> badIndicesLogged;
};

Table& TheTable() {
    static Table table;
    return table;
}

// Counts matches without overlap by searching on from three characters past the last one: "{0} of
// {0}" gives 2, "{1}" gives 0.
size_t Placeholders(const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + 3)) ++n;
    return n;
}

// The written text of an entry at a language, or none when it is not a usable string.
const std::string* WrittenText(const nlohmann::json& entry, int lang) {
    // The size test must come before the indexing, since reading a const json array past its end
    // is undefined.
    if (!entry.is_array() || entry.size() <= size_t(lang) || !entry[size_t(lang)].is_string()) return nullptr;
    const std::string& s = entry[size_t(lang)].get_ref<const std::string&>();
    // An empty string counts as not written, so ["Play", ""] makes Load use "Play" for Russian
    // too. The pointer leads into the document; Load copies the string at once.
    return s.empty() ? nullptr : &s;
}

void Load(Table& t) {
    // Set before reading, and kept even if the read fails: a missing file is tried once, not at
    // every lookup, and Reload is the way to try again.
    t.loaded = true;
    t.unknownNamesLogged.clear();
    t.badIndicesLogged.clear();
    auto& templates = bx::Templates::Global();
    const std::string file = templates.PathOf(LanguageData::kFile);
    auto doc = templates.Document(LanguageData::kFile);
    if (!doc) bx::Log().error("LanguageData: {}; every text reads as its key's name", doc.error());
    else
        for (const auto& fault : CheckLanguageDocument(*doc.value(), file)) bx::Log().warn("LanguageData: {}", fault);
    // Null when the document can't be read or isn't an object. The loop still runs then, so that
    // every key gets its name as text.
    const nlohmann::json* entries = doc && doc.value()->is_object() ? doc.value() : nullptr;
    for (int k = 0; k < kTextKeyCount; ++k) {
        const nlohmann::json* entry = nullptr;
        if (entries)
            if (auto it = entries->find(kNames[k]); it != entries->end()) entry = &*it;
        const std::string* base = entry ? WrittenText(*entry, 0) : nullptr;
        const std::string* russian = entry ? WrittenText(*entry, 1) : nullptr;
        LanguageData::Texts& texts = t.texts[size_t(k)];
        // Index 0 must be filled before index 1, which may copy it. With no entry for PLAY both
        // read "PLAY"; with ["Play"] both read "Play".
        texts[0] = base ? *base : std::string(kNames[k]);
        texts[1] = russian ? *russian : texts[0];
        // Indices 2 and 3 pass CheckedIndex, so asking for them yields an empty string and not the
        // base text.
        texts[2].clear();
        texts[3].clear();
    }
}

Table& Loaded() {
    Table& t = TheTable();
    if (!t.loaded) Load(t);
    return t;
}

int CheckedIndex(Table& t, int langid) {
    if (langid >= 0 && langid < LanguageData::kLanguages) return langid;
    if (t.badIndicesLogged.insert(langid).second)
        bx::Log().warn("LanguageData: language index {} is not one of 0 to {}; the base texts are shown", langid,
                       LanguageData::kLanguages - 1);
    return 0;
}

}  // namespace

// The key must be a declared one. The index isn't checked, and a value of kTextKeyCount would read
// past the end of the array.
const LanguageData::Texts& LanguageData::Of(TextKey key) { return Loaded().texts[size_t(key)]; }

const std::string& LanguageData::Text(TextKey key, int langid) {
    Table& t = Loaded();
    return t.texts[size_t(key)][size_t(CheckedIndex(t, langid))];
}

// Returns a copy, unlike the overload by key, because the fallback made from an unknown name has
// no place in the table to refer to.
std::string LanguageData::Text(std::string_view keyName, int langid) {
    if (auto key = Find(keyName)) return Text(*key, langid);
    Table& t = Loaded();
    if (t.unknownNamesLogged.insert(std::string(keyName)).second)
        bx::Log().warn("LanguageData: no text key \"{}\"; the name is shown instead", keyName);
    return std::string(keyName);
}

// An exact, case-sensitive scan of kNames: "play" finds nothing. It doesn't touch the table, so
// CheckLanguageDocument can call it while Load is still running.
std::optional<TextKey> LanguageData::Find(std::string_view keyName) {
    for (int k = 0; k < kTextKeyCount; ++k)
        if (keyName == kNames[k]) return TextKey(k);
    return std::nullopt;
}

const char* LanguageData::Name(TextKey key) { return kNames[size_t(key)]; }

void LanguageData::Reload() { Load(TheTable()); }

std::vector<std::string> CheckLanguageDocument(const nlohmann::json& doc, const std::string& file) {
    std::vector<std::string> faults;
    if (!doc.is_object()) {
        faults.push_back(file + ": expected an object of text keys, each [base text, Russian text]");
        return faults;
    }
    for (auto& [name, entry] : doc.items())
        if (!LanguageData::Find(name)) faults.push_back(fmt::format("{}:/{}: not a text key of the game", file, name));
    for (int k = 0; k < kTextKeyCount; ++k) {
        const std::string name = kNames[k];
        auto it = doc.find(name);
        if (it == doc.end()) {
            faults.push_back(fmt::format("{}: no texts for the key {}", file, name));
            continue;
        }
        const nlohmann::json& entry = *it;
        // Stricter than WrittenText: an entry with a third text is a fault here, though Load still
        // uses its first two. Entries that fail are skipped, because get_ref below throws on
        // anything but a string.
        if (!entry.is_array() || entry.size() != size_t(LanguageData::kWritten) || !entry[0].is_string() ||
            !entry[1].is_string()) {
            faults.push_back(fmt::format("{}:/{}: expected [base text, Russian text]", file, name));
            continue;
        }
        for (int lang = 0; lang < LanguageData::kWritten; ++lang)
            if (entry[size_t(lang)].get_ref<const std::string&>().empty())
                faults.push_back(fmt::format("{}:/{}/{}: empty text", file, name, lang));
        // The user of a text fills its placeholder; a translation that drops or doubles it reads wrong.
        size_t base = Placeholders(entry[0]), russian = Placeholders(entry[1]);
        // With "Buy for {0}?" as base and an empty Russian text the counts are 1 and 0, so the
        // entry gets this fault as well as the one for the empty text.
        if (base != russian)
            faults.push_back(fmt::format("{}:/{}/1: has {} \"{{0}}\" where the base text has {}", file, name, russian,
                                         base));
    }
    return faults;
}

// Looks at every string of every array entry, including unknown keys and extra languages. Entries
// of another shape are passed over silently; CheckLanguageDocument reports those.
std::vector<std::string> CheckLanguageGlyphs(const nlohmann::json& doc, const std::string& file) {
    std::vector<std::string> faults;
    if (!doc.is_object()) return faults;
    const bx::FontCoverage font;
    for (auto& [name, entry] : doc.items()) {
        if (!entry.is_array()) continue;
        for (size_t lang = 0; lang < entry.size(); ++lang) {
            if (!entry[lang].is_string()) continue;
            std::u32string missing = font.Missing(entry[lang].get_ref<const std::string&>());
            if (missing.empty()) continue;
            std::string list;
            for (char32_t c : missing) list += (list.empty() ? "" : ", ") + bx::CodePointName(c);
            faults.push_back(fmt::format("{}:/{}/{}: the font cannot draw {}", file, name, lang, list));
        }
    }
    return faults;
}

}  // namespace brondix
