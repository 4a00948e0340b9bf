/*
 * Runs a shop panel for the list named by type. OnCreate gathers the tiles, and ShowSelectUI
 * redraws them from the stored unlock array, the day's discount and the coin balance whenever the
 * panel opens or a purchase is made. A coin purchase goes from the tile to ShowConfirmUnlock, then
 * to ConfirmUnlock, which pays, saves and redraws. Picking an open item is passed to the gameplay
 * controller. ChosenId and SelectItem do nothing for props here, as PropsUI overrides both.
 */
#include "game/menus/shop_ui.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/media/label.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/menus/shop_item.h"
#include "game/progress/array_growth.h"
#include "game/progress/discount.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

void Show(const bx::Link<bx::Object>& o, bool on) {
    if (bx::Object* p = o.get()) p->SetActive(on);
}

const char* ListName(ShopType type) {
    switch (type) {
        case ShopType::Charater: return "character";
        case ShopType::Vehicle: return "vehicle";
        case ShopType::Prop: return "prop";
    }
    return "?";
}

}  // namespace

void ShopUI::OnCreate() {
    CollectItems();
    if (bx::Object* p = panel.get()) p->SetActive(false);
    Show(confirmDialog, false);
    BindMethod("ShowSelectUI", [this] { ShowSelectUI(); });
    BindMethod("HideUI", [this] { HideUI(); });
    BindMethod("ConfirmUnlock", [this] { ConfirmUnlock(); });
    BindMethod("HideConfirmUnlock", [this] { HideConfirmUnlock(); });
}

void ShopUI::Read(bx::FieldReader& r) {
    r.Enum("kind", type, {{"Charater", ShopType::Charater}, {"Vehicle", ShopType::Vehicle}, {"Prop", ShopType::Prop}});
    r("confirmDialog", confirmDialog)("panel", panel)("list", list);
}

void ShopUI::CollectItems() {
    ListItem.clear();
    bx::Object* tiles = list.get();
    if (!tiles) return;
    for (ShopItem* item : tiles->GetComponentsInChildren<ShopItem>(true)) {
        // A panel already linked to the tile is kept. Without any link the tile could neither pass
        // on a pick nor ask the coin question.
        if (!item->controller) item->controller.Set(this);
        ListItem.emplace_back(item);
    }
}

std::vector<uint8_t> ShopUI::ExtendArray(const std::vector<uint8_t>& input, int extendSize) {
    // The namespace is spelled out to reach the free function; the bare name would find this
    // method and call itself without end.
    return brondix::ExtendArray(input, extendSize);
}

void ShopUI::ShowSelectUI() {
    // Tiles are kept by reference: a tile removed from the scene is passed over.
    std::vector<ShopItem*> tiles;
    int needed = int(ListItem.size());
    for (auto& ref : ListItem)
        if (ShopItem* item = ref.get()) {
            tiles.push_back(item);
            // An id beyond the stored array would read outside it: the array covers it too.
            needed = std::max(needed, item->id + 1);
        }
    // Covers both the tile count and the highest id: 5 tiles with ids up to 9 need 10 entries. The
    // -1 tile adds 0 and so does not raise the size.
    GrowUnlockArray(type, needed);

    std::vector<DiscountTile> candidates;
    for (ShopItem* item : tiles) candidates.push_back({item->id, item->buyType});
    bx::Random fallback{1};
    const DayDiscount day =
        ChooseShopDiscount(type, candidates, bx::Engine::HasCurrent() ? bx::engine().random : fallback);

    // A full video counter from before its unlock was kept opens the item now.
    for (ShopItem* item : tiles) item->KeepVideoUnlock();
    // Read after the loop above, so that unlocks just kept from full video counters are already in
    // it.
    const std::vector<uint8_t> array = UnlockArray(type);
    for (ShopItem* item : tiles) {
        const bool open =
            item->id == -1 || (item->id >= 0 && size_t(item->id) < array.size() && array[size_t(item->id)] != 0);
        if (open) {
            item->UnlockItem();
        } else {
            // The rate goes in before LockItem, since the real price depends on it. A balance
            // equal to the price counts as affordable, just as it does in ShowConfirmUnlock.
            item->SetDiscountRate(day.RateOf(item->id));
            item->LockItem(PlayerData::Coin() >= item->realPrice());
        }
    }
    MarkChosen();
    shown = true;
    Show(panel, true);
}

std::optional<int> ShopUI::ChosenId() const {
    GameplayController* gc = GameplayController::instance;
    if (!gc) return std::nullopt;
    switch (type) {
        case ShopType::Charater: return gc->currentSelectChar();
        case ShopType::Vehicle: return gc->currentSelectVehicle();
        case ShopType::Prop: break;
    }
    return std::nullopt;
}

void ShopUI::MarkChosen() {
    const std::optional<int> chosen = ChosenId();
    // With no answer from ChosenId every mark is cleared. An answer of -1 is a real choice and
    // marks the tile for no vehicle or no prop.
    for (auto& ref : ListItem)
        if (ShopItem* item = ref.get()) item->ShowChosen(chosen && item->id == *chosen);
}

void ShopUI::HideUI() {
    // The question closes with the panel, so it is not still open when the panel is next shown.
    HideConfirmUnlock();
    shown = false;
    Show(panel, false);
}

void ShopUI::SelectItem(int id) {
    GameplayController* gc = GameplayController::instance;
    if (!gc) return;
    switch (type) {
        case ShopType::Charater: gc->SelectCharacter(id); break;
        case ShopType::Vehicle: gc->SelectVehicle(id); break;
        case ShopType::Prop: break;
    }
}

void ShopUI::ShowConfirmUnlock(ShopItem* item) {
    if (!item || PlayerData::Coin() < item->realPrice()) return;
    // ConfirmUnlock is bound without arguments and finds the tile here. As a reference it comes
    // back null if the tile has been removed, and nothing is then charged.
    _currentSelectedItem = bx::Ref<ShopItem>(item);
    bx::Object* dialog = confirmDialog.get();
    if (!dialog) return;
    if (bx::Object* second = dialog->Child(1))
        if (auto* question = second->GetComponent<bx::Label>()) {
            std::string text = kConfirmText;
            const bx::Label* name = item->nameText();
            std::string named = name ? name->text : "";
            std::replace(named.begin(), named.end(), '\n', ' ');  // the tile's two lines are one here
            text.replace(text.find("{0}"), 3, named);
            question->text = text;
        }
    dialog->SetActive(true);
}

void ShopUI::HideConfirmUnlock() {
    Show(confirmDialog, false);
}

void ShopUI::ConfirmUnlock() {
    ShopItem* item = _currentSelectedItem.get();
    if (!item) return;
    // Price and balance are checked again at payment, because coins may have been spent after the
    // question opened.
    const int price = item->realPrice();
    if (PlayerData::Coin() < price) return;
    PlayerData::AddCoin(-int64_t(price));
    // The coin counter of the running level is refreshed too, when there is a level and it has
    // one.
    if (GameplayController* gc = GameplayController::instance)
        if (IngameUI* hud = gc->gameUI.get()) hud->ShowCoin();
    if (item->id >= 0) {
        std::vector<uint8_t> array = UnlockArray(type);
        // Added entries are 0, so items between the old end and this one stay locked: 2 entries
        // and id 4 give 5, with only the last newly set.
        if (size_t(item->id) >= array.size()) array.resize(size_t(item->id) + 1, 0);
        array[size_t(item->id)] = 1;
        SetUnlockArray(type, array);
    }
    bx::Log().info("shop: {} {} bought for {} coins", ListName(type), item->id, price);
    item->UnlockItem();
    HideConfirmUnlock();
    // The coins left decide which other tiles the player can still afford.
    ShowSelectUI();
}

}  // namespace brondix
