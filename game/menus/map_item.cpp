/*
 * A tile of the level list: it shows whether its map is locked, what it costs, and what a tap on
 * it does. LockMap and UnlockMap switch the tile's look and the unlocked flag, which OpenMap then
 * goes by. Videos take a longer path: each callback raises a stored counter, and a full counter is
 * turned into an open entry in the player's level list by KeepVideoUnlock. The lock's shake is a
 * chain of timed calls, from ToDefault to SingleLock to ShakeLockOnce.
 */
#include "game/menus/map_item.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/host/host_activity.h"
#include "game/lang/language_data.h"
#include "game/menus/lock_shake.h"
#include "game/menus/menu_game.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

constexpr float kShakeAfterRest = 0.2f;  // from the lock set straight to the shake's call

bx::Label* LabelOf(bx::Object* o) {
    return o ? o->GetComponent<bx::Label>() : nullptr;
}

void Show(const bx::Link<bx::Object>& o, bool on) {
    if (bx::Object* p = o.get()) p->SetActive(on);
}

}  // namespace

std::string MapItem::prefString() const {
    // The map's id is part of the key, so each map counts its own videos.
    return PlayerData::VideoCounterKey("mapbuy", mapID);
}

int MapItem::realPrice() const {
    return Tag().realPrice();
}

int MapItem::videosWatched() const {
    return PlayerData::GetInt(prefString().c_str(), 0);
}

void MapItem::Find() {
    if (_found || !object()) return;
    // Set even if a label turns out to be missing, so the search runs once; without an object it
    // stays false and a later call can try again.
    _found = true;
    bx::Object* self = object();
    // Parts are found by position, counted from 0, so reordering the template's children breaks
    // these lookups. The sale badge is sought from the lock icons' parent, not from the tile's
    // root.
    _name = LabelOf(self->Child(1));
    if (bx::Object* third = self->Child(2))
        if (bx::Object* first = third->Child(0)) _price = LabelOf(first->Child(0));
    if (bx::Object* icons = lockIcons.get())
        if (bx::Object* parent = icons->parent()) {
            _sale = parent->Child(2);
            if (_sale) _saleAmount = LabelOf(_sale->Child(0));
        }
}

void MapItem::OnCreate() {
    Find();
    BindMethod("OpenMap", [this] { OpenMap(); });
    BindMethod("callsucessvideounlockmap", [this] { callsucessvideounlockmap(); });
    // These names must match the strings given to InvokeRepeating and Invoke below, or the lock
    // never shakes.
    BindMethod("ToDefault", [this] { ToDefault(); });
    BindMethod("SingleLock", [this] { SingleLock(); });
}

void MapItem::Read(bx::FieldReader& r) {
    r("mapID", mapID)("mapPrice", mapPrice)("discount", discount)("lock1Gr", lock1Gr)("lock2Gr", lock2Gr)(
        "lbcount", lbcount)("unlocked", unlocked)("lockIcons", lockIcons);
    r.Enum("buyType", buyType,
           {{"COIN", SHOP_BUY_TYPE::COIN}, {"VIDEO", SHOP_BUY_TYPE::VIDEO}, {"INAPP", SHOP_BUY_TYPE::INAPP}});
}

void MapItem::OpenMap() {
    MenuGame* menu = MenuGame::instance;
    if (unlocked) {
        CallHost("ShowTips", object());
        if (menu) menu->LoadMap(mapID);
        return;
    }
    switch (buyType) {
        case SHOP_BUY_TYPE::VIDEO: CallHost("LevelVideo", object()); return;
        case SHOP_BUY_TYPE::COIN:
            // Nothing is bought here; the menu is asked to confirm first.
            if (menu) menu->ShowConfirmUnlockMap(this);
            return;
        case SHOP_BUY_TYPE::INAPP:
            bx::Log().info("level list: map {} is sold in the store of the host, which this edition has not", mapID);
            return;
    }
}

void MapItem::LockMap(bool canUnlock) {
    unlocked = false;
    // canUnlock matters for coin tiles only. A video tile shows its counter in place of the price,
    // and an INAPP tile keeps its groups as they are.
    if (buyType == SHOP_BUY_TYPE::VIDEO) {
        Show(lock1Gr, false);
        Show(lock2Gr, true);
        UpdateVideoAmount();
        return;
    }
    if (buyType == SHOP_BUY_TYPE::INAPP) return;
    Show(lock1Gr, true);
    Show(lock2Gr, false);
    if (canUnlock) {
        PlayLockAnimation();
        if (bx::Label* p = priceLabel()) p->color = kPriceAffordable;
    } else {
        StopLockAnimation();
        if (bx::Label* p = priceLabel()) p->color = kPriceTooDear;
    }
}

void MapItem::UnlockMap() {
    // This changes the tile alone and stores nothing; for videos, KeepVideoUnlock does the
    // storing.
    unlocked = true;
    StopLockAnimation();
    Show(lock1Gr, false);
    Show(lock2Gr, false);
}

void MapItem::SetDiscountRate(float rate) {
    PriceTag tag = Tag();
    tag.SetDiscountRate(rate);
    // The tag is a local copy, so the rate has to be written back to the field to outlast this
    // call.
    discount = tag.discount;
    if (bx::Object* badge = sale()) badge->SetActive(tag.SaleShown());
    if (bx::Label* amount = saleAmount())
        amount->text = tag.SaleText(LanguageData::Text(TextKey::SALE, GameConfig::LanguageIndex()));
    if (bx::Label* p = priceLabel()) p->text = std::to_string(realPrice());
}

void MapItem::UpdateVideoAmount() {
    bx::Label* count = lbcount.get();
    if (!count) return;
    count->color = bx::Color::White();
    // With 1 of 3 videos watched, the text between the colour tags reads 1/3.
    count->text = "[AE1919FF]" + std::to_string(videosWatched()) + "[-][323232FF]/" + std::to_string(mapPrice) + "[-]";
}

bool MapItem::KeepVideoUnlock() {
    if (buyType != SHOP_BUY_TYPE::VIDEO || videosWatched() < mapPrice) return false;
    std::vector<int64_t> best = PlayerData::LevelBest().value();
    // A negative id must stop here, before the cast to size_t would make it a huge index.
    if (mapID < 0) return false;
    // New entries are filled with -1, locked. For map 7 and a list of five, entries 5 to 7 are
    // added and only 7 is opened below.
    if (size_t(mapID) >= best.size()) best.resize(size_t(mapID) + 1, -1);
    // An entry of 0 or more is already open and may hold a result, so it is not overwritten.
    if (best[size_t(mapID)] >= 0) return true;
    // Only a locked entry is opened: a damaged one (below -1) is left for the list to skip.
    if (best[size_t(mapID)] != -1) return false;
    best[size_t(mapID)] = 0;
    PlayerData::SetLevelBest(best);
    bx::Log().info("level list: map {} unlocked by {} videos", mapID, mapPrice);
    return true;
}

void MapItem::callsucessvideounlockmap() {
    const int count = videosWatched();
    if (count < mapPrice) {
        // Stored before KeepVideoUnlock runs, since that reads the counter again. At a price of 3,
        // the first two videos return below and the third goes on to the unlock. A counter already
        // full isn't raised further.
        PlayerData::SetInt(prefString().c_str(), count + 1);
        UpdateVideoAmount();
        if (videosWatched() < mapPrice) return;
    }
    // The counter is full: the unlock is kept, so the next drawing of the list shows it open too.
    KeepVideoUnlock();
    UnlockMap();
}

void MapItem::PlayLockAnimation() {
    // Repeated LockMap calls would otherwise stack a second repeating timer on the first.
    if (_shaking) return;
    _shaking = true;
    InvokeRepeating("ToDefault", 0, kLockShakeEvery);
}

void MapItem::StopLockAnimation() {
    _shaking = false;
    // The timers go before the swing is stopped, so a waiting SingleLock can't start another one
    // afterwards.
    CancelInvoke();
    StopLockShake(lockIcons.get());
}

void MapItem::ToDefault() {
    if (bx::Object* icons = lockIcons.get()) icons->transform.SetLocalEulerAngles({0, 0, 0});
    // The shake calls fall at 0.2, 0.95 and 1.7 seconds, and each swing, with its own delay, ends
    // just as the next is called.
    Invoke("SingleLock", kShakeAfterRest);
}

void MapItem::SingleLock() {
    ShakeLockOnce(lockIcons.get());
}

}  // namespace brondix
