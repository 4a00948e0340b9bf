#pragma once
// The controller of the menu scene: the first-run set-up and the daily discount renewal when it is
// created, the coin counter, the title panel and the level list shown in turn, the sound,
// vibration and slow-motion switches, the coin shop, the quit question, and starting a level.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/media/image.h"
#include "engine/media/label.h"

namespace bx {
class AudioSource;
}

namespace brondix {

class MapItem;

class MenuGame : public bx::Component {
public:
    static constexpr const char* kGameplayScene = "Gameplayandroidgame";

    bx::Link<bx::Object> panelMenu;
    bx::Link<bx::Object> panelMaps;
    bx::Link<bx::Image> soundIcon, vibrateIcon, slowMoIcon;
    bx::Link<bx::Object> confirmQuit;
    bx::Link<bx::Object> panelshopcoins;
    static MenuGame* instance;
    bx::Link<bx::Label> cointextmenu;
    // The level tiles, in list order: every MapItem below this object ("mapList" in a template),
    // hidden ones included.
    bx::Link<bx::Object> mapList;
    std::vector<bx::Ref<MapItem>> ListMaps;
    // Its first child carries the question label.
    bx::Link<bx::Object> confirmDialog;

    // Button handlers.
    void Play();
    void Back();
    void Sound();
    void Vibrate();
    void SlowMo();
    void ShopCoins();
    void HideShopCoins();
    void MoreGames();
    void Exit();
    void YesExit();
    void NoExit();
    void Replays() {}
    void GetFreeCoin() {}

    void ShowCoin();
    void LoadMap(int mapID);

    void ShowListMap();
    void ShowConfirmUnlockMap(MapItem* item);
    void ConfirmUnlockMap();
    void HideConfirmUnlockmap();

    MapItem* currentSelectedMap() const { return _currentSelectedMap.get(); }
    bx::AudioSource* music() const { return _audioS; }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void Read(bx::FieldReader& r) override;

private:
    void CollectMaps();
    void SetIcons();
    void PlayMusic(bool on);

    bx::AudioSource* _audioS = nullptr;
    bx::Ref<MapItem> _currentSelectedMap;
};

}  // namespace brondix
