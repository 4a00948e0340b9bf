#pragma once
// One tile of a shop panel: an unlocked tile picks its item; a locked one is bought with coins
// after the panel's question, or unlocked by watching rewarded videos, each watched one counted in
// the store. The panel draws every tile from the stored unlock array of its kind.
//
// Parts by position: the first child carries the name, the second the item's picture, the third
// the price group, whose third child is the price text.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/image.h"
#include "engine/media/label.h"
#include "game/common/shop_types.h"
#include "game/progress/price_tag.h"

namespace brondix {

class ShopUI;

class ShopItem : public bx::Component {
public:
    int type = 0;   // 0 character, 1 vehicle, 2 prop ("kind" in a template): names and video counter key
    int id = 0;     // -1: riding without a vehicle, or no prop; always available
    int price = 0;  // coins; for a VIDEO tile the number of videos
    float discount = 0;
    bx::Link<bx::Label> lbItemName;
    bool unlocked = false;
    bx::Link<ShopUI> controller;
    bx::Link<bx::Object> sale;
    bx::Link<bx::Label> saleAmount;
    SHOP_BUY_TYPE buyType = SHOP_BUY_TYPE::COIN;
    bx::Link<bx::Object> lock1Gr;  // the coin lock
    bx::Link<bx::Object> lock2Gr;  // the video lock
    bx::Link<bx::Label> lbcount;
    bx::Link<bx::Object> lockIcon;
    // Marks the item the attempt has now (the character, the ride, the prop on the place).
    bx::Link<bx::Object> chosenMark;

    int realPrice() const { return PriceTag{price, discount}.realPrice(); }
    // The store key of the video counter: "stickmanbuy", "vehiclebuy" or "propbuy" and the id.
    std::string prefString() const;
    int videosWatched() const;

    // The name in the player's language; a long one is broken in two at a space, so that it keeps
    // its size in the tile.
    void ShowName(int type, int id, int langid);
    static std::string TwoLines(const std::string& name);
    static constexpr size_t kOneLineLetters = 12;
    void SelectItems();
    void LockItem(bool canUnlock);
    void UnlockItem();
    void SetDiscountRate(float rate);
    void UpdateVideoAmount();
    void ShowChosen(bool chosen);
    // The host's reply after an "ItemVideo" video was watched to the end.
    void callsucessshopitemvideo();
    // A VIDEO tile whose counter is full keeps its unlock in the store (the item's byte set to 1),
    // so the next drawing of the panel shows it open too. True when the item is unlocked there.
    bool KeepVideoUnlock();

    void PlayLockAnimation() { ToDefault(); }
    void StopLockAnimation();
    void ToDefault();
    void SingleLock();
    bool shaking() const { return _shaking; }

    // Parts found by position (null when the tile lacks them).
    bx::Label* nameText() const;
    bx::Image* picture() const;
    bx::Object* priceGroup() const;
    bx::Label* priceText() const;

    void OnCreate() override;
    void Read(bx::FieldReader& r) override;

    // Colours of the price text: affordable and not.
    static constexpr bx::Color kPriceAffordable{50 / 255.f, 100 / 255.f, 50 / 255.f, 1};
    static constexpr bx::Color kPriceTooDear{0, 0, 0, 1};

private:
    bool _shaking = false;
};

}  // namespace brondix
