// The two scenes' language components fill their labels once the scene starts, in the language of
// the machine: small scenes with a settings object, a few labels and the component.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/device/device_services.h"
#include "engine/media/label.h"
#include "engine/media/media_components.h"
#include "engine/store/settings_store.h"
#include "engine_fixture.h"
#include "game/lang/ingame_language.h"
#include "game/lang/language_data.h"
#include "game/lang/menugame_language.h"
#include "game/lang/register_lang.h"
#include "game/progress/game_config.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"
#include "game/progress/register_progress.h"

namespace brondix {
namespace {

using nlohmann::json;

// The default text differs from every text the tests expect, so a label that is not filled shows
// up as a failure. The extra pair of braces around the component matters: it makes "components" an
// array holding one object.
json LabelNode(const std::string& name, const std::string& text = "placeholder") {
    return {{"name", name}, {"components", {{{"type", "Label"}, {"text", text}}}}};
}

class SceneLanguageTest : public bx::test::EngineTest {
protected:
    // Component types must be registered before a scene is loaded, because the scene names them as
    // text. The loader sends scene names to the templates, where Play defines its scene.
    SceneLanguageTest() {
        RegisterProgressComponents();
        RegisterLangComponents();
        bx::RegisterMediaComponents();
        PlayerData::Use(&store);
        engine.world.SetSceneLoader(
            [](bx::World& w, const std::string& n) { return bx::Templates::Global().LoadScene(w, n); });
    }
    ~SceneLanguageTest() override {
        // Components go first, while the device and the store they may use are still in place. The
        // global pointers are cleared next, before the members behind them are destroyed.
        engine.world.Clear();
        UseGameDevice(nullptr);
        PlayerData::Use(nullptr);
    }

    // Loads a scene of `panel`'s labels (the panel starts hidden, as dialogs do), the language
    // component with `links`, and the settings object after it, on a machine with `locale`.
    void Play(const std::string& locale, const std::string& component, const json& links, const json& labels) {
        // The lambda keeps its own copy of the locale because the device lives on after Play
        // returns. It answers for LANG and gives an empty string for any other variable.
        device = std::make_unique<bx::Device>(
            [locale](const char* name) { return std::string(name) == "LANG" ? locale : std::string(); });
        UseGameDevice(device.get());
        // The stored index is the opposite of the right one: 0 for Russian, where 1 is expected,
        // and 1 for the rest. The labels can be right only if the start of the scene replaces it.
        store.SetInt(keys::kLanguage, locale.rfind("ru", 0) == 0 ? 0 : 1);  // a stale value from an earlier run
        // The links become the component's own fields, so the "type" entry is added to a copy of
        // them.
        json language = links;
        language["type"] = component;
        // The language component stands before GameConfig in the scene. It must therefore not fill
        // its labels from the stale language just because it comes first.
        bx::Templates::Global().Define(
            "scenes/LanguageTest",
            {{"objects",
              {{{"name", "Texts"}, {"components", {language}}},
               {{"name", "UI"}, {"children", {{{"name", "Panel"}, {"active", false}, {"children", labels}}}}},
               {{"name", "Config"}, {"components", {{{"type", "GameConfig"}}}}}}}});
        ASSERT_TRUE(engine.world.LoadSceneNow("LanguageTest"));
        // Labels are filled when the scene starts, so one frame has to run before they are read.
        Frames(1);
    }

    // The panel is hidden, so the search must include inactive objects. A missing object or label
    // gives "<no label>", which cannot be mistaken for an empty text.
    std::string Text(const std::string& label) {
        bx::Object* o = engine.world.FindIncludingInactive(label);
        return o && o->GetComponent<bx::Label>() ? o->GetComponent<bx::Label>()->text : "<no label>";
    }

    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
    // Held by pointer because each call of Play replaces it with a device for another locale.
    std::unique_ptr<bx::Device> device;
};

// Pairs a machine locale with the text column expected for it: 1 for Russian and 0 for the others,
// including the plain "C" locale.
struct Locale {
    const char* locale;
    int index;
} const kLocales[] = {{"ru_RU.UTF-8", 1}, {"en_US.UTF-8", 0}, {"zh_CN.UTF-8", 0}, {"C", 0}};

// Each link ties a field of the component to the path of a label. The label without a link must
// keep its text, which shows that labels are reached through links and not by searching the scene.
TEST_F(SceneLanguageTest, TheGameplaySceneShowsTheMachinesLanguage) {
    const json links = {{"lbScore", "UI/Panel/Score"},   {"lbYesChar", "UI/Panel/YesChar"},
                        {"lbNoVe", "UI/Panel/NoVe"},     {"lbToLevelsPause", "UI/Panel/ToLevels"},
                        {"lbrateNow", "UI/Panel/Rate"},  {"lblikedesc", "UI/Panel/LikeDesc"}};
    const json labels = {LabelNode("Score"), LabelNode("YesChar"), LabelNode("NoVe"), LabelNode("ToLevels"),
                         LabelNode("Rate"),  LabelNode("LikeDesc"), LabelNode("Unlinked", "stays")};
    for (const auto& l : kLocales) {
        SCOPED_TRACE(l.locale);
        Play(l.locale, "IngameLanguage", links, labels);
        EXPECT_EQ(Text("Score"), LanguageData::Text(TextKey::SCORE, l.index));
        EXPECT_EQ(Text("YesChar"), LanguageData::Text(TextKey::YES, l.index));
        EXPECT_EQ(Text("NoVe"), LanguageData::Text(TextKey::NO, l.index));
        EXPECT_EQ(Text("ToLevels"), LanguageData::Text(TextKey::TO_LEVELS, l.index));
        // These two texts are written out here, while the neighbouring checks take theirs from the
        // language table.
        EXPECT_EQ(Text("Rate"), l.index == 1 ? "Ставка" : "Rate Now");
        EXPECT_EQ(Text("LikeDesc"), LanguageData::Text(TextKey::LIKEGAMEDESC, l.index));
        EXPECT_EQ(Text("Unlinked"), "stays");
    }
    // If the two columns held the same word, the score check above would pass in the wrong
    // language too.
    EXPECT_NE(LanguageData::Text(TextKey::SCORE, 0), LanguageData::Text(TextKey::SCORE, 1));
}

// The purchase question keeps its "{0}", since no map has been chosen when the scene starts. The
// Replay label is linked, yet it must keep its old text.
TEST_F(SceneLanguageTest, TheMenuSceneShowsTheMachinesLanguageAndTheRawQuestion) {
    const json links = {{"lbPlay", "UI/Panel/Play"},
                        {"lbConfirmBuyMap", "UI/Panel/BuyMap"},
                        {"lbNoMap", "UI/Panel/NoMap"},
                        {"lbTitleConfirmQuit", "UI/Panel/Quit"},
                        {"lbReplay", "UI/Panel/Replay"}};
    const json labels = {LabelNode("Play"), LabelNode("BuyMap"), LabelNode("NoMap"), LabelNode("Quit"),
                         LabelNode("Replay", "never filled")};
    for (const auto& l : kLocales) {
        SCOPED_TRACE(l.locale);
        Play(l.locale, "MenugameLanguage", links, labels);
        EXPECT_EQ(Text("Play"), l.index == 1 ? "Играть" : "开始");
        EXPECT_EQ(Text("BuyMap"), l.index == 1 ? "Хочешь купить {0} ?" : "确定要购买 {0} ?");
        // The refusal button of the map dialog takes the CANCEL text, unlike the gameplay scene's
        // NoVe label, which takes NO.
        EXPECT_EQ(Text("NoMap"), LanguageData::Text(TextKey::CANCEL, l.index));
        EXPECT_EQ(Text("Quit"), l.index == 1 ? "Хочешь выйти из игры?" : "Do you really want to quit?");
        EXPECT_EQ(Text("Replay"), "never filled");
    }
}

}  // namespace
}  // namespace brondix
