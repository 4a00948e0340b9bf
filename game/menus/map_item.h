#pragma once
// One tile of the level list: unlocked (a tap starts the level), locked behind a coin price (a
// tap asks before it spends the coins) or behind a number of rewarded videos (a tap asks the host
// for one; each watched video counts). The menu draws every tile from the stored `LevelBest`.
//
// The tile finds its parts by position: its second child carries the name label; the first child
// of the first child of its third child is the price label; the third child of the parent of
// `lockIcons` is the sale badge, whose first child carries the badge's label.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/label.h"
#include "game/common/shop_types.h"
#include "game/progress/price_tag.h"

namespace brondix {

class MapItem : public bx::Component {
public:
    int mapID = 0;
    int mapPrice = 0;  // coins; for a VIDEO tile the number of videos
    float discount = 0;
    SHOP_BUY_TYPE buyType = SHOP_BUY_TYPE::COIN;
    bx::Link<bx::Object> lock1Gr;  // coin lock: lock icons and price
    bx::Link<bx::Object> lock2Gr;  // video lock: video mark and counter
    bx::Link<bx::Label> lbcount;
    bool unlocked = false;
    bx::Link<bx::Object> lockIcons;

    // The store key of the tile's video counter: "mapbuy" and the id.
    std::string prefString() const;
    int realPrice() const;

    void OpenMap();
    void LockMap(bool canUnlock);
    void UnlockMap();
    void SetDiscountRate(float rate);
    void UpdateVideoAmount();
    // The host's reply after a "LevelVideo" video was watched to the end.
    void callsucessvideounlockmap();
    // A VIDEO tile whose counter is full: the unlock is stored as map entry 0 (best score 0).
    // True when the map is, or now is, unlocked in the store.
    bool KeepVideoUnlock();

    void PlayLockAnimation();
    void StopLockAnimation();
    void ToDefault();
    void SingleLock();

    // Parts found by position (null when the tile lacks them).
    bx::Object* sale() { return Find(), _sale; }
    bx::Label* saleAmount() { return Find(), _saleAmount; }
    bx::Label* nameLabel() { return Find(), _name; }
    bx::Label* priceLabel() { return Find(), _price; }
    int videosWatched() const;

    void OnCreate() override;
    void Read(bx::FieldReader& r) override;

    // Colours of the price label: affordable and not.
    static constexpr bx::Color kPriceAffordable{50 / 255.f, 100 / 255.f, 50 / 255.f, 1};
    static constexpr bx::Color kPriceTooDear{50 / 255.f, 50 / 255.f, 50 / 255.f, 1};

private:
    void Find();
    PriceTag Tag() const { return PriceTag{mapPrice, discount}; }

    bool _found = false;
    bx::Object* _sale = nullptr;
    bx::Label* _saleAmount = nullptr;
    bx::Label* _name = nullptr;
    bx::Label* _price = nullptr;
    bool _shaking = false;
};

}  // namespace brondix
