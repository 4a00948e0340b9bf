#include "game/lang/ingame_language.h"

#include <array>

#include "game/lang/label_bindings.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

using B = LabelBinding<IngameLanguage>;
using I = IngameLanguage;
using K = TextKey;

const std::array kBindings = {
    B{"lbScore", &I::lbScore, K::SCORE},
    B{"lbBest", &I::lbBest, K::BEST},
    B{"lbPrevPose", &I::lbPrevPose, K::PREV_POSE},
    B{"lbNextPose", &I::lbNextPose, K::NEXT_POSE},
    B{"lbCharacters", &I::lbCharacters, K::CHARACTER},
    B{"lbVehicles", &I::lbVehicles, K::VEHICLE},
    B{"lbProps", &I::lbProps, K::PROPS},
    B{"lbStart", &I::lbStart, K::START},
    B{"lbReset", &I::lbReset, K::RESET},
    B{"lbEject", &I::lbEject, K::EJECT},
    B{"lbDone", &I::lbDone, K::DONE},
    B{"lbCoinsEarned", &I::lbCoinsEarned, K::COINS_EARNED},
    B{"lbDamageScore", &I::lbDamageScore, K::DAMAGE_SCORE},
    B{"lbAirTimeScore", &I::lbAirTimeScore, K::AIR_TIME_SCORE},
    B{"lbFlipScore", &I::lbFlipScore, K::FLIP_SCORE},
    B{"lbBoneBreaking", &I::lbBoneBreaking, K::BONE_BREAKING_SCORE},
    B{"lbVehicleBreaking", &I::lbVehicleBreaking, K::VEHICLE_BREAKING_SCORE},
    B{"lbAgain", &I::lbAgain, K::AGAIN},
    B{"lbToLevels", &I::lbToLevels, K::TO_LEVELS},
    B{"lbTitlePause", &I::lbTitlePause, K::TITLE_PAUSE},
    B{"lbResume", &I::lbResume, K::RESUME},
    B{"lbToLevelsPause", &I::lbToLevelsPause, K::TO_LEVELS},
    B{"lbTryLuck", &I::lbTryLuck, K::TRY_YOUR_LUCK},
    B{"lbWatch", &I::lbWatch, K::WATCH},
    B{"lbCancel", &I::lbCancel, K::CANCEL},
    B{"lbPanelCharacter", &I::lbPanelCharacter, K::PANEL_CHARACTER},
    B{"lbPanelVehicle", &I::lbPanelVehicle, K::PANEL_VEHICLE},
    B{"lbPanelProp", &I::lbPanelProp, K::PANEL_PROP},
    B{"lbYesChar", &I::lbYesChar, K::YES},
    B{"lbNoChar", &I::lbNoChar, K::NO},
    B{"lbYesVe", &I::lbYesVe, K::YES},
    B{"lbNoVe", &I::lbNoVe, K::NO},
    B{"lbYesProp", &I::lbYesProp, K::YES},
    B{"lbNoProp", &I::lbNoProp, K::NO},
    B{"lbOverview", &I::lbOverview, K::OVERVIEW},
    B{"lbrateNow", &I::lbrateNow, K::RATENOW},
    B{"lbLater", &I::lbLater, K::RATELATER},
    B{"lbNever", &I::lbNever, K::NEVERRATE},
    B{"lbtitlelike", &I::lbtitlelike, K::LIKEGAME},
    B{"lblikedesc", &I::lblikedesc, K::LIKEGAMEDESC},
};

}  // namespace

void IngameLanguage::ShowLanguage(int langid) { FillLabels<I>(*this, kBindings, langid); }

void IngameLanguage::Start() { ShowLanguage(GameConfig::LanguageIndex()); }

void IngameLanguage::Read(bx::FieldReader& r) { ReadLabelLinks<I>(r, *this, kBindings); }

}  // namespace brondix
