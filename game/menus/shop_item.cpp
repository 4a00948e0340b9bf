/*
 * Draws one shop tile and handles taps on it. The panel sets the tile's state through UnlockItem,
 * or through SetDiscountRate followed by LockItem. A tap on an open tile, or on a coin-locked one,
 * goes back to the panel, while a video-locked one calls the host, whose reply arrives in
 * callsucessshopitemvideo. The watched videos are counted in the store under prefString, and a
 * full count is turned into an entry of the unlock array, from which the panel later draws the
 * tile.
 */
#include "game/menus/shop_item.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/host/host_activity.h"
#include "game/lang/catalogue_names.h"
#include "game/lang/language_data.h"
#include "game/menus/lock_shake.h"
#include "game/menus/shop_ui.h"
#include "game/progress/array_growth.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

void Show(const bx::Link<bx::Object>& o, bool on) {
    if (bx::Object* p = o.get()) p->SetActive(on);
}

template <class T>
T* PartOf(bx::Object* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

std::string ShopItem::prefString() const {
    // Each kind has its own prefix, so character 3 and vehicle 3 keep separate counters. Changing
    // a prefix would lose the counts already stored under it.
    switch (type) {
        case 0: return PlayerData::VideoCounterKey("stickmanbuy", id);
        case 1: return PlayerData::VideoCounterKey("vehiclebuy", id);
        case 2: return PlayerData::VideoCounterKey("propbuy", id);
        default: return std::to_string(id);
    }
}

int ShopItem::videosWatched() const {
    return PlayerData::GetInt(prefString().c_str(), 0);
}

bx::Label* ShopItem::nameText() const {
    return object() ? PartOf<bx::Label>(object()->Child(0)) : nullptr;
}

bx::Image* ShopItem::picture() const {
    return object() ? PartOf<bx::Image>(object()->Child(1)) : nullptr;
}

bx::Object* ShopItem::priceGroup() const {
    return object() ? object()->Child(2) : nullptr;
}

bx::Label* ShopItem::priceText() const {
    bx::Object* group = priceGroup();
    return group ? PartOf<bx::Label>(group->Child(2)) : nullptr;
}

void ShopItem::OnCreate() {
    BindMethod("SelectItems", [this] { SelectItems(); });
    BindMethod("callsucessshopitemvideo", [this] { callsucessshopitemvideo(); });
    BindMethod("ToDefault", [this] { ToDefault(); });
    BindMethod("SingleLock", [this] { SingleLock(); });
    ShowName(type, id, GameConfig::LanguageIndex());
}

void ShopItem::Read(bx::FieldReader& r) {
    r("kind", type)("id", id)("price", price)("discount", discount)("lbItemName", lbItemName)("unlocked", unlocked)(
        "controller", controller)("sale", sale)("saleAmount", saleAmount)("lock1Gr", lock1Gr)("lock2Gr", lock2Gr)(
        "lbcount", lbcount)("lockIcon", lockIcon)("chosenMark", chosenMark);
    r.Enum("buyType", buyType,
           {{"COIN", SHOP_BUY_TYPE::COIN}, {"VIDEO", SHOP_BUY_TYPE::VIDEO}, {"INAPP", SHOP_BUY_TYPE::INAPP}});
}

std::string ShopItem::TwoLines(const std::string& name) {
    size_t letters = 0;
    // Counts letters, not bytes: in UTF-8 the bytes after the first of a letter have the top bits
    // 10 and are passed over, so a two-byte letter counts once.
    for (unsigned char c : name) letters += (c & 0xC0) != 0x80;
    if (letters <= kOneLineLetters) return name;
    // The space nearest the middle of the text (in bytes: near enough for a break).
    size_t best = std::string::npos;
    // In "Monster Truck Red" the middle is byte 8 and the spaces are at 7 and 13, so the break
    // replaces the one at 7. Of two equally near spaces the earlier is kept.
    for (size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 1))
        if (best == std::string::npos ||
            std::abs(long(at) - long(name.size() / 2)) < std::abs(long(best) - long(name.size() / 2)))
            best = at;
    if (best == std::string::npos) return name;
    std::string out = name;
    out[best] = '\n';
    return out;
}

void ShopItem::ShowName(int itemType, int itemId, int langid) {
    if (bx::Label* name = lbItemName.get()) name->text = TwoLines(ShopItemName(itemType, itemId, langid));
}

void ShopItem::SelectItems() {
    bx::Log().debug("unlocked = {}", unlocked ? "True" : "False");
    ShopUI* panel = controller.get();
    if (unlocked) {
        if (panel) panel->SelectItem(id);
        return;
    }
    switch (buyType) {
        case SHOP_BUY_TYPE::COIN:
            if (panel) panel->ShowConfirmUnlock(this);
            return;
        case SHOP_BUY_TYPE::VIDEO: CallHost("ItemVideo", object()); return;
        case SHOP_BUY_TYPE::INAPP:
            bx::Log().info("shop: item {} is sold in the store of the host, which this edition has not", id);
            return;
    }
}

void ShopItem::LockItem(bool canUnlock) {
    unlocked = false;
    // Any tile not sold for coins takes this branch, so an INAPP tile also shows the video lock
    // and counter.
    if (buyType != SHOP_BUY_TYPE::COIN) {
        Show(lock1Gr, false);
        Show(lock2Gr, true);
        UpdateVideoAmount();
    } else {
        Show(lock1Gr, true);
        Show(lock2Gr, false);
        if (canUnlock) {
            // A shaking lock marks a tile the player can pay for now; one that is too dear has its
            // shake stopped, which matters when coins were spent since the last drawing.
            ToDefault();
            if (bx::Label* p = priceText()) p->color = kPriceAffordable;
        } else {
            StopLockAnimation();
            if (bx::Label* p = priceText()) p->color = kPriceTooDear;
        }
    }
    if (id != -1)
        if (bx::Image* pic = picture()) pic->color = {1, 1, 1, 0.5f};
}

void ShopItem::UnlockItem() {
    unlocked = true;
    if (bx::Object* group = priceGroup()) group->SetActive(false);
    // The tile for no vehicle or no prop is done once its price is hidden; its picture and locks
    // are left untouched.
    if (id == -1) return;
    if (bx::Image* pic = picture()) pic->color = bx::Color::White();
    StopLockAnimation();
    Show(lock1Gr, false);
    Show(lock2Gr, false);
}

void ShopItem::SetDiscountRate(float rate) {
    PriceTag tag{price, discount};
    tag.SetDiscountRate(rate);
    // Must be stored before the price text is written below, because realPrice works from this
    // field.
    discount = tag.discount;
    if (bx::Object* badge = sale.get()) badge->SetActive(tag.SaleShown());
    if (bx::Label* amount = saleAmount.get())
        amount->text = tag.SaleText(LanguageData::Text(TextKey::SALE, GameConfig::LanguageIndex()));
    if (bx::Label* p = priceText()) p->text = std::to_string(realPrice());
}

void ShopItem::UpdateVideoAmount() {
    bx::Label* count = lbcount.get();
    if (!count) return;
    count->color = bx::Color::White();
    // The bracketed codes colour the two parts separately. With 2 of 5 videos watched the player
    // reads 2/5.
    count->text = "[AE1919FF]" + std::to_string(videosWatched()) + "[-][323232FF]/" + std::to_string(price) + "[-]";
}

void ShopItem::ShowChosen(bool chosen) {
    Show(chosenMark, chosen);
}

bool ShopItem::KeepVideoUnlock() {
    if (buyType != SHOP_BUY_TYPE::VIDEO || videosWatched() < price || id < 0 || type < 0 || type > 2) return false;
    // The tile's 0, 1 and 2 are cast straight to ShopType, so the order of that enum has to match
    // them.
    const ShopType kind = ShopType(type);
    std::vector<uint8_t> array = UnlockArray(kind);
    // New entries are 0, which is locked: with 4 entries and id 6 the array grows to 7, items 4
    // and 5 stay locked and item 6 is set below.
    if (size_t(id) >= array.size()) array.resize(size_t(id) + 1, 0);
    // Already kept, so nothing is written or logged again; the panel calls this on every drawing.
    if (array[size_t(id)] != 0) return true;
    array[size_t(id)] = 1;
    SetUnlockArray(kind, array);
    bx::Log().info("shop: item {} of list {} unlocked by {} videos", id, type, price);
    return true;
}

void ShopItem::callsucessshopitemvideo() {
    const int count = videosWatched();
    // At a price of 3, a stored 1 becomes 2 and the tile stays locked, while a stored 2 becomes 3
    // and goes on to the unlock. A counter that is already full is not raised further.
    if (count < price) {
        PlayerData::SetInt(prefString().c_str(), count + 1);
        UpdateVideoAmount();
        if (videosWatched() < price) return;
    }
    // The counter is full: the unlock is kept, so the next drawing of the panel shows it open too.
    KeepVideoUnlock();
    UnlockItem();
}

void ShopItem::StopLockAnimation() {
    // The flag is cleared along with the timer; if it stayed set, ToDefault would return early and
    // the lock would not shake again.
    _shaking = false;
    CancelInvoke("SingleLock");
    StopLockShake(lockIcon.get());
}

void ShopItem::ToDefault() {
    // Every drawing of the panel locks the tile again: one shake runs, not one more each time.
    if (_shaking) return;
    _shaking = true;
    if (bx::Object* icon = lockIcon.get()) icon->transform.SetLocalEulerAngles({0, 0, 0});
    // The first shake comes without delay, and the later ones follow every kLockShakeEvery until
    // StopLockAnimation cancels them by this same name.
    InvokeRepeating("SingleLock", 0, kLockShakeEvery);
}

void ShopItem::SingleLock() {
    ShakeLockOnce(lockIcon.get());
}

}  // namespace brondix
