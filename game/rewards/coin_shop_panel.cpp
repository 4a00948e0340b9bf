/*
 * Ties the coin packs' logic objects to their widgets and messages. Each tile copies its read
 * fields into its `item` and passes presses and host replies on to it. The menu's panel gathers
 * the tiles below its list, gives their items to `shop`, and redraws the tiles after the shop's
 * logic has run. Credits come back through onCoinsChanged, which sends "ShowCoin" to the linked
 * counter.
 */
#include "game/rewards/coin_shop_panel.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace brondix {

namespace {

// Captures the link by reference and resolves it at each call, so the link must live as long as
// the callback. Here both belong to the same tile.
std::function<void()> ShowCoinOn(const bx::Link<bx::Object>& counter) {
    return [&counter] {
        if (bx::Object* c = counter.get()) c->SendMessage("ShowCoin");
    };
}

// Groups digits in threes from the right: 1234567 becomes "1 234 567". For a negative number the
// loop stops at index 1, so -123456 gives "-123 456" with no space after the sign.
std::string Spaced(int64_t n) {
    std::string s = std::to_string(n);
    for (int at = int(s.size()) - 3; at > (s[0] == '-' ? 1 : 0); at -= 3) s.insert(size_t(at), 1, ' ');
    return s;
}

}  // namespace

// ---- a pack of the menu's coin shop ----

void ItemInappTile::Read(bx::FieldReader& r) {
    r("id", id)("coins", coins)("namesku", namesku)("firstTimeicon", firstTimeicon)("lbCoins", lbCoins)(
        "coinCounter", coinCounter);
}

// Read must have filled the fields by now, because they are copied into `item` once, here.
void ItemInappTile::OnCreate() {
    item.id = id;
    item.coins = coins;
    item.namesku = namesku;
    item.hostCaller = object();
    item.onCoinsChanged = ShowCoinOn(coinCounter);
    if (auto* shop = object()->GetComponentInParent<ShopCoinsPanel>()) item.shopcoinScript = &shop->shop;
    BindMethod("callpurchase", [this] { callpurchase(); });
    BindMethod("Video_CallBack", [this] { Video_CallBack(); });
    BindMethod("ShowFirstTime", [this] { ShowFirstTime(); });
    if (bx::Label* l = lbCoins.get()) l->text = Spaced(coins);
    ShowFirstTime();
}

void ItemInappTile::ShowFirstTime() {
    item.ShowFirstTime();
    Sync();
}

void ItemInappTile::Sync() {
    bx::Object* badge = firstTimeicon.get();
    if (!badge) return;
    badge->SetActive(item.firstTimeicon);
    if (bx::Object* caption = badge->Child(1))
        if (auto* l = caption->GetComponent<bx::Label>()) l->text = item.firstTimeLabel;
}

// ---- the menu's coin shop ----

void ShopCoinsPanel::Read(bx::FieldReader& r) {
    r("listInAppItem", listInAppItem)("coinCounter", coinCounter);
}

void ShopCoinsPanel::OnCreate() {
    shop.onCoinsChanged = [this] { ShowCoin(); };
    BindMethod("callclose", [this] { callclose(); });
    BindMethod("onSuccessPurchase", [this] { onSuccessPurchase(); });
    BindMethod("UpdateListInAppItem", [this] { UpdateListInAppItem(); });
    Collect();
}

// Runs once; tiles added below the list later are not picked up. The shop receives plain pointers
// to items that the tiles still own, while `_tiles` keeps references that can be tested before
// drawing.
void ShopCoinsPanel::Collect() {
    if (_collected) return;
    _collected = true;
    shop.listInAppItem.clear();
    _tiles.clear();
    if (bx::Object* list = listInAppItem.get())
        for (ItemInappTile* t : list->GetComponentsInChildren<ItemInappTile>(true)) {
            _tiles.emplace_back(t);
            shop.listInAppItem.push_back(&t->item);
            t->item.shopcoinScript = &shop;
        }
}

void ShopCoinsPanel::Start() {
    shop.Start();
    UpdateListInAppItem();
}

void ShopCoinsPanel::OnEnable() {
    shop.OnEnable();
    UpdateListInAppItem();
}

// Polls the success flag, so frames without a purchase cost one test. The shop's update comes
// first so that the redraw shows its outcome.
void ShopCoinsPanel::Update() {
    if (!shop.issuccesspurchase) return;
    shop.Update();
    UpdateListInAppItem();
}

void ShopCoinsPanel::OnDisable() {
    // A success still waiting when the shop closes is credited now rather than at its next opening.
    if (!shop.issuccesspurchase) return;
    shop.Update();
    UpdateListInAppItem();
}

void ShopCoinsPanel::callclose() {
    shop.callclose();
    object()->SetActive(false);
}

// The logic refreshes its items before Sync copies them to the badges; a tile that is gone is
// passed over.
void ShopCoinsPanel::UpdateListInAppItem() {
    shop.UpdateListInAppItem();
    for (auto& ref : _tiles)
        if (ItemInappTile* t = ref.get()) t->Sync();
}

void ShopCoinsPanel::ShowCoin() {
    if (bx::Object* c = coinCounter.get()) c->SendMessage("ShowCoin");
}

// ---- a pack of the HUD's coin shop ----

void ItemInappCanvasTile::Read(bx::FieldReader& r) {
    r("id", id)("coins", coins)("namesku", namesku)("firstTimeicon", firstTimeicon)("lbCoins", lbCoins)(
        "coinCounter", coinCounter);
}

void ItemInappCanvasTile::OnCreate() {
    item.id = id;
    item.coins = coins;
    item.namesku = namesku;
    item.hostCaller = object();
    item.onCoinsChanged = ShowCoinOn(coinCounter);
    BindMethod("callpurchase", [this] { callpurchase(); });
    BindMethod("CashVideoInGame_CallBack", [this] { CashVideoInGame_CallBack(); });
    BindMethod("ShowFirstTime", [this] { item.ShowFirstTime(); });
    if (bx::Label* l = lbCoins.get()) l->text = Spaced(coins);
}

void ItemInappCanvasTile::callpurchase() {
    item.callpurchase();
    if (bx::Object* hud = coinCounter.get()) {
        hud->SendMessage("SetSavedPack", id);
        hud->SendMessage("SetSavedCoin", coins);
    }
    // Without a running engine there are no tweens: the press is still passed on and recorded, but
    // not animated.
    if (!bx::Engine::HasCurrent()) return;
    // The button swells to 1.12 times its size in 0.2 s, from the start on every press, and settles back.
    auto& tweens = bx::engine().tweens;
    tweens.Stop(object());
    object()->transform.SetLocalScale({1, 1, 1});
    tweens.Scale(object(), {item.tScaleTo, item.tScaleTo, 1}, item.tScaleDuration).SetLoop(bx::Loop::PingPong, 2);
}

}  // namespace brondix
