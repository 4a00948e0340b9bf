#pragma once
// A shop panel of the gameplay scene: the characters, the vehicles or the props, one tile each. It
// draws every tile from the stored unlock array of its kind whenever it opens, asks before coins
// are spent, and hands a picked item to the gameplay controller.
//
// The object carrying it stays active; `panel` is what shows and hides. The tiles are the children
// of `list`, in list order.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/common/shop_types.h"
#include "game/gameplay/item_panel.h"

namespace brondix {

class ShopItem;

class ShopUI : public ItemPanel {
public:
    using ShopType = brondix::ShopType;

    std::vector<bx::Ref<ShopItem>> ListItem;
    // The purchase question; its second child carries the question text.
    bx::Link<bx::Object> confirmDialog;
    ShopType type = ShopType::Charater;  // "kind" in a template
    bx::Link<bx::Object> panel;
    bx::Link<bx::Object> list;

    void ShowSelectUI() override;
    void HideUI() override;
    void SelectItem(int id) override;
    void ShowConfirmUnlock(ShopItem* item);
    void HideConfirmUnlock();
    void ConfirmUnlock();
    ShopItem* currentSelectedItem() const { return _currentSelectedItem.get(); }
    // Marks the tile of the item the attempt has now.
    void MarkChosen();

    static std::vector<uint8_t> ExtendArray(const std::vector<uint8_t>& input, int extendSize);

    // The question's text: the tile's name takes the place of "{0}".
    static constexpr const char* kConfirmText = "你想要解锁 {0} ?";

    void OnCreate() override;
    void Read(bx::FieldReader& r) override;

protected:
    // The id of the item the attempt has now, or none to mark nothing.
    virtual std::optional<int> ChosenId() const;

private:
    void CollectItems();

    bx::Ref<ShopItem> _currentSelectedItem;
};

}  // namespace brondix
