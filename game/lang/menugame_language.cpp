/*
 * Ties the label fields of the menu to text keys in one table, which Read hands to ReadLabelLinks
 * and ShowLanguage to FillLabels. Start supplies the language index from GameConfig.
 */
#include "game/lang/menugame_language.h"

#include <array>

#include "game/lang/label_bindings.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {

using B = LabelBinding<MenugameLanguage>;
using M = MenugameLanguage;
using K = TextKey;
// One past the last key: the keys run from 0 to 99 and this is 100, so it can't be mistaken for a
// real one. It must not be used to look up a text.
constexpr K kNotFilled = K(kTextKeyCount);

const std::array kBindings = {
    B{"lbTitleGame", &M::lbTitleGame, K::BRONDIX},
    B{"lbPlay", &M::lbPlay, K::PLAY},
    B{"lbTitleConfirmQuit", &M::lbTitleConfirmQuit, K::CONFIRM_EXIT},
    B{"lbYesQuit", &M::lbYesQuit, K::YES},
    B{"lbNoQuit", &M::lbNoQuit, K::NO},
    B{"lbTitleMap", &M::lbTitleMap, K::MAP_SELECT},
    B{"lbConfirmBuyMap", &M::lbConfirmBuyMap, K::CONFIRM_BUY_MAP},
    B{"lbYesMap", &M::lbYesMap, K::YES},
    B{"lbNoMap", &M::lbNoMap, K::CANCEL},
    B{"lbBackMap", &M::lbBackMap, K::BACK},
    B{"lbTitleShopCoin", &M::lbTitleShopCoin, K::SHOP_COIN},
    B{"lbReplay", &M::lbReplay, kNotFilled},
    B{"lbMoreGames", &M::lbMoreGames, kNotFilled},
    B{"lbExit", &M::lbExit, kNotFilled},
    B{"lbTitleDailyBonus", &M::lbTitleDailyBonus, kNotFilled},
};

}  // namespace

void MenugameLanguage::ShowLanguage(int langid) { FillLabels<M>(*this, kBindings, langid); }

void MenugameLanguage::Start() { ShowLanguage(GameConfig::LanguageIndex()); }

void MenugameLanguage::Read(bx::FieldReader& r) { ReadLabelLinks<M>(r, *this, kBindings); }

}  // namespace brondix
