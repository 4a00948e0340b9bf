#pragma once
// The coin packs drawn: the menu's coin shop (`ShopCoins`) with its packs (`ItemInapp`, each with
// its first-time badge) and the HUD's packs (`ItemInappCanvas`). Each pack's button asks the host
// for a video; the host's replies credit the video's coins and the success of the pack.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/label.h"
#include "game/rewards/video_coins.h"

namespace brondix {

class ShopCoinsPanel;

class ItemInappTile : public bx::Component {
public:
    ItemInapp item;
    int id = 0;
    int coins = 0;
    std::string namesku;
    // Its second child carries the badge's caption.
    bx::Link<bx::Object> firstTimeicon;
    bx::Link<bx::Label> lbCoins;
    bx::Link<bx::Object> coinCounter;

    void callpurchase() { item.callpurchase(); }
    void Video_CallBack() { item.Video_CallBack(); }
    void ShowFirstTime();
    // Draws what the pack's logic holds.
    void Sync();

    void OnCreate() override;
    void Read(bx::FieldReader& r) override;
};

class ShopCoinsPanel : public bx::Component {
public:
    ShopCoins shop;
    // The packs are the ItemInapp tiles below this object.
    bx::Link<bx::Object> listInAppItem;
    bx::Link<bx::Object> coinCounter;

    void callclose();
    void onSuccessPurchase() { shop.onSuccessPurchase(); }
    void UpdateListInAppItem();

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Read(bx::FieldReader& r) override;

private:
    void Collect();
    void ShowCoin();
    std::vector<bx::Ref<ItemInappTile>> _tiles;
    bool _collected = false;
};

// A HUD pack: its press records the pack on the HUD ("SetSavedPack" with the id, then
// "SetSavedCoin" with its coins) before the host's reply pays the video.
class ItemInappCanvasTile : public bx::Component {
public:
    ItemInappCanvas item;
    int id = 0;
    int coins = 0;
    std::string namesku;
    bx::Link<bx::Object> firstTimeicon;
    bx::Link<bx::Label> lbCoins;
    bx::Link<bx::Object> coinCounter;  // the HUD: told "ShowCoin", and where the pack is recorded

    void callpurchase();
    void CashVideoInGame_CallBack() { item.CashVideoInGame_CallBack(); }

    void OnCreate() override;
    void Read(bx::FieldReader& r) override;
};

}  // namespace brondix
