#pragma once
// Fills the fixed labels of the menu scene (title, play, the quit question, the level list and
// its unlock question, the coin shop title) in the player's language, once when the scene starts.
// Its fields link labels as IngameLanguage's do.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/label.h"

namespace brondix {

class MenugameLanguage : public bx::Component {
public:
    bx::Link<bx::Label> lbTitleGame, lbPlay, lbTitleConfirmQuit, lbYesQuit, lbNoQuit, lbTitleMap, lbConfirmBuyMap,
        lbYesMap, lbNoMap, lbBackMap, lbTitleShopCoin;
    // Linked by the scene and never filled: their screens keep the texts the scene gives them.
    bx::Link<bx::Label> lbReplay, lbMoreGames, lbExit, lbTitleDailyBonus;

    // Sets every filled label to its text at `langid`; the question keeps its "{0}" as it stands.
    void ShowLanguage(int langid);

    void Start() override;
    void Read(bx::FieldReader& r) override;
};

}  // namespace brondix
