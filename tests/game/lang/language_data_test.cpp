// The language table: every key written in both languages, and safe texts from a damaged file,
// an unknown key or an index out of range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/media/font_coverage.h"
#include "game/lang/language_data.h"

namespace brondix {
namespace {

namespace fs = std::filesystem;

// A content folder holding only a language file with `text` (none when `text` is null), in use while
// it lives; the shipped table is read again afterwards.
class LanguageFolder {
public:
    // The process id in the folder name keeps test programs running side by side apart, and
    // anything left from an earlier run is removed first.
    explicit LanguageFolder(const char* text) {
        dir = fs::temp_directory_path() / ("brondix-lang-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "lang");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before Reload reads it.
        if (text) std::ofstream(dir / "lang/LanguageData.json") << text;
        bx::Templates::Global().SetContentRoot(dir.string());
        LanguageData::Reload();
    }
    // The shipped folder is put back and read again before the temporary one is deleted, so later
    // tests do not see the damaged table.
    ~LanguageFolder() {
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        LanguageData::Reload();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST(LanguageData, EveryKeyHasABaseAndARussianText) {
    // The capture starts before Reload so that it holds the messages of this load.
    bx::LogCapture log;
    LanguageData::Reload();
    EXPECT_FALSE(log.Contains("LanguageData")) << "the shipped file has every key, each with two texts";
    for (int k = 0; k < kTextKeyCount; ++k) {
        const auto key = TextKey(k);
        const auto& texts = LanguageData::Of(key);
        SCOPED_TRACE(LanguageData::Name(key));
        EXPECT_FALSE(texts[0].empty());
        EXPECT_FALSE(texts[1].empty());
        // The table has four text slots for each key, but just the first two are filled.
        EXPECT_TRUE(texts[2].empty() && texts[3].empty());
        // Looking a key up by its own name must lead back to it, which would fail if two keys
        // shared a name.
        EXPECT_EQ(LanguageData::Find(LanguageData::Name(key)), key);
    }
    EXPECT_EQ(LanguageData::Text(TextKey::PLAY, 1), "Играть");
    // The base column is not all in one language: PLAY has a Chinese base text, while this one is
    // English.
    EXPECT_EQ(LanguageData::Text(TextKey::CONFIRM_EXIT, 0), "Do you really want to quit?");
}

// There are two levels of fallback. If a key has no usable base text, both languages read the
// key's name, "PLAY". If just the Russian text is absent or empty, index 1 reads the base text.
TEST(LanguageData, ADamagedFileIsLoggedAndReadsSafeTexts) {
    struct Case {
        const char* name;
        const char* file;  // null: no file
        std::string base, russian, logged;
    } cases[] = {
        {"cut short", "{ \"PLAY\": [\"开始\", ", "PLAY", "PLAY", "not valid JSON at line 1"},
        {"missing", nullptr, "PLAY", "PLAY", "cannot be read"},
        {"not an object", "[\"开始\", \"Играть\"]", "PLAY", "PLAY", "expected an object of text keys"},
        {"no Russian", "{ \"PLAY\": [\"开始\"] }", "开始", "开始", "/PLAY: expected [base text, Russian text]"},
        {"empty Russian", "{ \"PLAY\": [\"开始\", \"\"] }", "开始", "开始", "/PLAY/1: empty text"},
        {"numbers", "{ \"PLAY\": [1, 2] }", "PLAY", "PLAY", "/PLAY: expected [base text, Russian text]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is declared before the folder, so it is already capturing when the folder's
        // constructor loads the damaged file.
        bx::LogCapture log;
        LanguageFolder folder(c.file);
        EXPECT_TRUE(log.Contains(c.logged)) << testing::PrintToString(log.Lines());
        EXPECT_EQ(LanguageData::Text(TextKey::PLAY, 0), c.base);
        EXPECT_EQ(LanguageData::Text(TextKey::PLAY, 1), c.russian);
        EXPECT_EQ(LanguageData::Text(TextKey::SALE, 1), "SALE") << "a key the file lacks reads as its name";
    }
}

// An unknown key reads as its own name in either language, and the second lookup adds no second
// log line. "NONE" is a real key and must not be taken for an unknown one.
TEST(LanguageData, AnUnknownKeyOrIndexIsLoggedOnceAndReadsSafely) {
    bx::LogCapture log;
    EXPECT_EQ(LanguageData::Text("NO_SUCH_KEY", 1), "NO_SUCH_KEY");
    EXPECT_EQ(LanguageData::Text("NO_SUCH_KEY", 0), "NO_SUCH_KEY");
    EXPECT_EQ(log.Count("no text key \"NO_SUCH_KEY\""), 1u);
    EXPECT_EQ(LanguageData::Text("NONE", 1), "Нет");

    // Indices 2 and 3 are valid but have no text, so they read as empty. Indices 4 and -1 are
    // outside the table and fall back to the base text, with a log line for each.
    EXPECT_EQ(LanguageData::Text(TextKey::PLAY, 2), "");
    EXPECT_EQ(LanguageData::Text(TextKey::PLAY, 3), "");
    EXPECT_EQ(LanguageData::Text(TextKey::PLAY, 4), "开始");
    EXPECT_EQ(LanguageData::Text(TextKey::PLAY, -1), "开始");
    EXPECT_EQ(log.Count("language index 4 is not one of 0 to 3"), 1u);
    EXPECT_EQ(log.Count("language index -1 is not one of 0 to 3"), 1u);
}

TEST(LanguageData, TheCheckNamesEveryFaultWithItsPlace) {
    // The document is copied, so the edits below do not reach the one the templates hold.
    auto doc = *bx::Templates::Global().Document(LanguageData::kFile).value();
    // Both checks must find nothing at first, so that every fault listed later comes from one of
    // the edits.
    ASSERT_TRUE(CheckLanguageDocument(doc, "f.json").empty());
    ASSERT_TRUE(CheckLanguageGlyphs(doc, "f.json").empty());
    doc["EXTRA"] = {"a", "b"};
    doc.erase("OK");
    doc["BACK"] = {"返回"};
    doc["CANCEL"][1] = "";
    doc["CONFIRM_BUY_MAP"][1] = "Хочешь купить?";
    // This edit and the next leave the structure valid, so just the glyph check reports them. The
    // second is a byte that cannot occur in UTF-8, reported as the replacement character U+FFFD.
    doc["SALE"][1] = "Скидка ₽";
    doc["DAY"][0] = "\xff";
    const std::vector<std::string> faults = CheckLanguageDocument(doc, "f.json");
    const std::vector<std::string> expected = {
        "f.json:/EXTRA: not a text key of the game",
        "f.json: no texts for the key OK",
        "f.json:/CANCEL/1: empty text",
        "f.json:/BACK: expected [base text, Russian text]",
        "f.json:/CONFIRM_BUY_MAP/1: has 0 \"{0}\" where the base text has 1",
    };
    // The lists are compared in order, and that order is not the order of the edits: the unknown
    // key comes first, then the missing one, then faults inside entries.
    EXPECT_EQ(faults, expected);
    const std::vector<std::string> glyphs = CheckLanguageGlyphs(doc, "f.json");
    const std::vector<std::string> expectedGlyphs = {"f.json:/DAY/0: the font cannot draw U+FFFD",
                                                     "f.json:/SALE/1: the font cannot draw U+20BD"};
    EXPECT_EQ(glyphs, expectedGlyphs);
}

TEST(FontCoverage, NamesWhatTheFontCannotDraw) {
    const bx::FontCoverage font;
    EXPECT_EQ(font.Missing("得分: 123\nЁжик съел щи «Ура» ×2"), U"");
    // A character that occurs twice is reported once.
    EXPECT_EQ(font.Missing("₽ 5 ₽"), U"\u20BD");
    // A cut-short sequence, a stray continuation byte and an overlong form are not text.
    for (const char* broken : {"\xD0", "a\x80", "\xC0\xAF"}) EXPECT_EQ(font.Missing(broken), U"\uFFFD") << broken;
    EXPECT_EQ(bx::CodePointName(U'\u20BD'), "U+20BD");
}

}  // namespace
}  // namespace brondix
