#pragma once
// The settings object of the running game: the switches, the level chosen in the menu and the
// language index. The first one created lives across scene loads; a later one destroys itself.
#include "engine/core/component.h"

namespace brondix {

class GameConfig : public bx::Component {
public:
    static GameConfig* instance;

    bool sound = true;
    bool vibrate = true;
    bool slowMo = true;
    int connectedMapID = 0;
    bool isLoadToLevels = false;

    // Backed by the store key "Language".
    static int LanguageIndex();
    static void SetLanguageIndex(int index);

    void OnCreate() override;
    void OnDestroy() override;
    void Read(bx::FieldReader& r) override;
};

}  // namespace brondix
