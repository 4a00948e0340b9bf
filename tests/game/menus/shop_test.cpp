// The item shop in the real gameplay scene: the tiles of its three panels, what a coin tile shows
// and buys, the video path and the unlock it keeps, picking a vehicle to ride, and the prop list
// opened by a place; the tile of the item in use is marked.
#include <gtest/gtest.h>

#include <fstream>

#include "game/level/register_level.h"
#include "game/menus/props_ui.h"
#include "game/menus/shop_item.h"
#include "game/menus/shop_ui.h"
#include "game/progress/array_growth.h"
#include "game/vehicle/vehicle_components.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace brondix::test {
namespace {

// Drives the shop's three panels inside a running gameplay scene: a panel is opened through the
// game controller, tiles are selected, the dialog is confirmed, and the tile's look, the coins and
// the stored unlocks are compared. The fixture defines small vehicles, props and a map, but reads
// the scene itself from its file, so tiles and prices are those of the content. An unlock shows in
// two places, the tile's flag and an array in the player record indexed by item id. A test that
// changes this array directly does so before the scene starts or opens the panel again afterwards,
// since tiles take up the change when drawn.
bool Active(const bx::Object* o) {
    return o && o->activeSelf();
}

class ShopTest : public GameplayTest {
protected:
    // Component types are registered before the templates that name them are defined, and the
    // templates have to be in place before a test calls StartScene.
    ShopTest() {
        RegisterLevelComponents();
        RegisterVehicleComponents();
        auto& t = bx::Templates::Global();
        // The real scene, not a stand-in another test of this binary may have defined under its name.
        std::ifstream scene(t.PathOf("scenes/Gameplayandroidgame"));
        // A scene file that cannot be read makes the parser throw, so the test fails here instead
        // of running on a definition left by another test.
        t.Define("scenes/Gameplayandroidgame", nlohmann::json::parse(scene));
        t.Define(
            "test/vehicle_0",
            {{"name", "Ride"}, {"components", {{{"type", "Vehicle"}, {"vehicleID", 0}, {"stickPos", {{0, 1, 0}}}}}}});
        // Props 1 and 2 are the ones the prop test unlocks. It also selects tile 3, but that one
        // stays locked and is never stood on a place, so it needs no template.
        for (int id : {1, 2})
            t.Define("test/prop_" + std::to_string(id),
                     {{"name", "Prop"}, {"components", {{{"type", "Props"}, {"propID", id}}}}});
        t.Define("test/coin", {{"name", "Coin"}, {"components", {{{"type", "CoinMap"}}}}});
        nlohmann::json placers = nlohmann::json::array();
        // Five placers in a row, 4 apart and 3 up: x runs 0, 4, 8, 12, 16.
        for (int i = 0; i < 5; ++i) placers.push_back({{"name", "P" + std::to_string(i)}, {"position", {4 * i, 3, 0}}});
        // The places start inactive, and the tests reach them by their index in the map's list:
        // PlaceA at x = 12 and PlaceB at x = 24.
        auto place = [](const char* name, float x) {
            return nlohmann::json{
                {"name", name}, {"active", false}, {"position", {x, 0, 0}}, {"components", {{{"type", "PropPlace"}}}}};
        };
        t.Define(
            "test/map_0",
            {{"name", "Level"},
             {"components",
              {{{"type", "Map"}, {"MapID", 0}, {"groupPlacer", "Placers"}, {"coinTemplate", "test/coin"}}}},
             {"children", {place("PlaceA", 12), place("PlaceB", 24), {{"name", "Placers"}, {"children", placers}}}}});
    }
    // The patterns have to be set before the scene starts, so that ids lead to the small templates
    // above: prop 2 becomes test/prop_2.
    void BeforeStart() override {
        gc->vehicleTemplatePattern = "test/vehicle_{id}";
        gc->propTemplatePattern = "test/prop_{id}";
        gc->mapTemplatePattern = "test/map_{id}";
    }

    // The cast gives null when a panel is unset or of another class, which the first test checks
    // for all three types. The return after the switch covers a value outside the enum.
    ShopUI* Panel(ShopType type) const {
        switch (type) {
            case ShopType::Charater: return dynamic_cast<ShopUI*>(gc->charUI.get());
            case ShopType::Vehicle: return dynamic_cast<ShopUI*>(gc->vehicleUI.get());
            case ShopType::Prop: return dynamic_cast<ShopUI*>(gc->propsUI.get());
        }
        return nullptr;
    }
    // Searches by id and not by position, because the vehicle and prop lists open with the tile of
    // id -1. A missing tile is recorded as a failure and null is returned; ASSERT could not be
    // used in a function that returns a value.
    ShopItem* Tile(ShopType type, int id) const {
        for (auto& ref : Panel(type)->ListItem)
            if (ShopItem* item = ref.get(); item && item->id == id) return item;
        ADD_FAILURE() << "no tile " << id;
        return nullptr;
    }
    bx::Object* Dialog(ShopType type) const { return Panel(type)->confirmDialog.get(); }
    // An index beyond the map's places throws from at() instead of reading outside the list.
    PropPlace* Place(size_t i) const { return gc->currentMap()->_listPlace.at(i).get(); }
};

TEST_F(ShopTest, EveryTileOfTheSceneHasItsParts) {
    StartScene();
    for (ShopType type : {ShopType::Charater, ShopType::Vehicle, ShopType::Prop}) {
        ShopUI* panel = Panel(type);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->type, type);
        ASSERT_FALSE(panel->ListItem.empty());
        ASSERT_NE(Dialog(type), nullptr);
        EXPECT_NE(Dialog(type)->Child(1)->GetComponent<bx::Label>(), nullptr) << "the question is the second child";
        // A character is always needed, so that list starts with id 0. Vehicles and props can be
        // done without, and their first tile, -1, stands for none.
        EXPECT_EQ(panel->ListItem.front()->id, type == ShopType::Charater ? 0 : -1) << "the first tile opens the list";
        for (auto& ref : panel->ListItem) {
            ShopItem* item = ref.get();
            // Puts the tile's own key into each failure message, as the same checks run for many
            // tiles.
            SCOPED_TRACE(item->prefString());
            EXPECT_EQ(item->type, int(type));
            EXPECT_EQ(item->controller.get(), panel);
            EXPECT_FALSE(item->lbItemName->text.empty());
            // The label set in the scene and the one the tile looks up must be the same object, or
            // a name would be written to one and read from the other.
            EXPECT_EQ(item->lbItemName.get(), item->nameText());
            ASSERT_NE(item->picture(), nullptr);
            ASSERT_NE(item->priceText(), nullptr);
            EXPECT_NE(item->sale.get(), nullptr);
            // The none tile has nothing to unlock, so its lock parts are not required.
            if (item->id == -1) continue;
            EXPECT_NE(item->lock1Gr.get(), nullptr);
            EXPECT_NE(item->lockIcon.get(), nullptr);
            if (item->buyType == SHOP_BUY_TYPE::VIDEO) {
                EXPECT_NE(item->lbcount.get(), nullptr);
            }
        }
    }
}

TEST_F(ShopTest, ACoinTileShakesGreenFromItsPriceOnAndBuysDownToNothing) {
    PlayerData::SetDolls({1});  // an array shorter than the list grows, the new characters locked
    StartScene();
    ShopItem* tile = Tile(ShopType::Charater, 4);
    // The price is read from the tile, so the cases keep to the edge when the content changes its
    // prices.
    const int price = tile->price;
    ASSERT_GT(price, 0);
    ASSERT_EQ(tile->buyType, SHOP_BUY_TYPE::COIN);

    // The two sides of the limit. Were the price 500, then 499 coins would be too few and 500
    // enough, leaving exactly 0.
    struct Case {
        int64_t coins;
        bool affordable;
    } const cases[] = {{price - 1, false}, {price, true}};
    // The case that cannot pay runs first. The second buys the tile, and the lines after the loop
    // depend on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // The coins are set before the panel opens, because the price colour and the shake are
        // settled by that drawing.
        PlayerData::SetCoin(c.coins);
        gc->StartCharacter();
        EXPECT_GE(UnlockArray(ShopType::Charater).size(), Panel(ShopType::Charater)->ListItem.size());
        EXPECT_FALSE(tile->unlocked);
        EXPECT_TRUE(Active(tile->lock1Gr.get()));
        EXPECT_TRUE(Active(tile->priceGroup()));
        EXPECT_EQ(tile->priceText()->text, std::to_string(price));
        EXPECT_EQ(tile->priceText()->color, c.affordable ? ShopItem::kPriceAffordable : ShopItem::kPriceTooDear);
        EXPECT_EQ(tile->shaking(), c.affordable);
        // The picture is half transparent while the item is locked, whether or not the coins
        // suffice.
        EXPECT_FLOAT_EQ(tile->picture()->color.a, 0.5f);

        // On a locked tile this only asks: the dialog opens when the coins suffice, and no coins
        // are taken before ConfirmUnlock.
        tile->SelectItems();
        EXPECT_EQ(Active(Dialog(ShopType::Charater)), c.affordable);
        if (!c.affordable) {
            Panel(ShopType::Charater)->ConfirmUnlock();  // nothing was asked: nothing is bought
            EXPECT_EQ(PlayerData::Coin(), c.coins);
            // Closed here so that the next round opens and draws the panel again with its own
            // coins.
            Panel(ShopType::Charater)->HideUI();
            continue;
        }
        const std::string question = Dialog(ShopType::Charater)->Child(1)->GetComponent<bx::Label>()->text;
        EXPECT_EQ(question, "你想要解锁 " + tile->lbItemName->text + " ?");
        Panel(ShopType::Charater)->ConfirmUnlock();
        EXPECT_EQ(PlayerData::Coin(), 0);
        EXPECT_EQ(gc->gameUI->coin->text, "0") << "the HUD's counter follows";
        // The index is the item's id, here 4. The array began with a single entry, so it has grown
        // to hold this one.
        EXPECT_EQ(UnlockArray(ShopType::Charater).at(4), 1);
        EXPECT_FALSE(Active(Dialog(ShopType::Charater)));
        EXPECT_TRUE(Panel(ShopType::Charater)->shown) << "a purchase redraws the panel";
        EXPECT_TRUE(tile->unlocked);
        EXPECT_FALSE(Active(tile->lock1Gr.get()));
        EXPECT_FALSE(Active(tile->priceGroup()));
        EXPECT_FALSE(tile->shaking());
    }
    // The bought tile now picks its character.
    tile->SelectItems();
    // The call that asked for a purchase while the tile was locked now chooses the character and
    // closes the panel.
    EXPECT_EQ(gc->currentSelectChar(), 4);
    EXPECT_FALSE(Panel(ShopType::Charater)->shown);
}

TEST_F(ShopTest, AVideoTileCountsEachVideoAndKeepsItsUnlock) {
    StartScene();
    ShopItem* tile = nullptr;
    // Without a break the last video tile of the list is taken; any of them would serve.
    for (auto& ref : Panel(ShopType::Vehicle)->ListItem)
        if (ref->buyType == SHOP_BUY_TYPE::VIDEO) tile = ref.get();
    ASSERT_NE(tile, nullptr) << "the vehicle list has a video tile";
    // For a video tile the price is the number of videos to watch. Setting it to 3 fixes the
    // number of rounds below whatever the content says.
    tile->price = 3;
    const int id = tile->id;
    // The count and the total carry separate colour codes, and the 3 in the text has to match the
    // price set above.
    auto counter = [&](int n) { return "[AE1919FF]" + std::to_string(n) + "[-][323232FF]/3[-]"; };

    gc->StartVehicle();
    EXPECT_FALSE(Active(tile->lock1Gr.get()));
    // A locked video tile shows this second group, where a coin tile shows lock1Gr.
    EXPECT_TRUE(Active(tile->lock2Gr.get()));
    EXPECT_FALSE(Active(tile->priceGroup())) << "a video tile shows its counter, not a price";
    EXPECT_EQ(tile->lbcount->text, counter(0));
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        // Checked at the head of each round, so the tile is still locked after 0, 1 and 2 videos
        // and opens only with the third.
        EXPECT_FALSE(tile->unlocked);
        tile->SelectItems();
        EXPECT_EQ(host.calls().back(), "ItemVideo");
        Frames(1);  // the host's reply
        // The count is stored under the item's own key after each video, so videos already watched
        // are not lost when the panel closes.
        EXPECT_EQ(PlayerData::GetInt(("vehiclebuy" + std::to_string(id)).c_str(), 0), watched);
        EXPECT_EQ(tile->lbcount->text, counter(watched));
    }
    EXPECT_TRUE(tile->unlocked);
    EXPECT_FALSE(Active(tile->lock2Gr.get()));
    EXPECT_EQ(UnlockArray(ShopType::Vehicle).at(size_t(id)), 1) << "the full counter keeps the unlock";

    // Redrawn, the tile stays open; another video changes nothing.
    Panel(ShopType::Vehicle)->HideUI();
    gc->StartVehicle();
    EXPECT_TRUE(tile->unlocked);
    EXPECT_FALSE(Active(tile->lock2Gr.get()));
    // The success handler is called without a video, and the count stays at 3 instead of rising to
    // 4.
    tile->callsucessshopitemvideo();
    EXPECT_EQ(PlayerData::GetInt(("vehiclebuy" + std::to_string(id)).c_str(), 0), 3);

    // A counter filled before the unlock was kept (an older store) opens the item at the next drawing.
    Panel(ShopType::Vehicle)->HideUI();
    std::vector<uint8_t> vehicles = UnlockArray(ShopType::Vehicle);
    vehicles[size_t(id)] = 0;
    // The unlock is taken back while the stored count remains 3 of 3. The next drawing has to open
    // the tile from the count and write the 1 again.
    SetUnlockArray(ShopType::Vehicle, vehicles);
    gc->StartVehicle();
    EXPECT_TRUE(tile->unlocked);
    EXPECT_EQ(UnlockArray(ShopType::Vehicle).at(size_t(id)), 1);
}

TEST_F(ShopTest, ABoughtVehicleIsPickedByItsTileAndTheThrowRidesIt) {
    // Twenty closed slots, so the cart has to be bought whatever the record held before.
    SetUnlockArray(ShopType::Vehicle, std::vector<uint8_t>(20, 0));
    StartScene();
    ShopItem* cart = Tile(ShopType::Vehicle, 0);
    ShopItem* none = Tile(ShopType::Vehicle, -1);
    // The 25 coins over the price show that exactly the price was taken.
    PlayerData::SetCoin(cart->price + 25);

    gc->StartVehicle();
    EXPECT_TRUE(none->unlocked) << "riding without a vehicle needs no slot";
    EXPECT_TRUE(Active(none->chosenMark.get())) << "the ride the attempt has is marked";
    EXPECT_FALSE(Active(none->priceGroup()));
    cart->SelectItems();
    Panel(ShopType::Vehicle)->ConfirmUnlock();
    EXPECT_EQ(PlayerData::Coin(), 25);
    EXPECT_EQ(gc->currentSelectVehicle(), -1) << "buying is not yet choosing";
    // The first selection asked for the purchase, the second one chooses. Only now does the
    // selected id go from -1 to 0.
    cart->SelectItems();
    EXPECT_FALSE(Panel(ShopType::Vehicle)->shown);
    EXPECT_EQ(gc->currentSelectVehicle(), 0);
    ASSERT_NE(gc->GetVehicle(), nullptr);

    // The none tile takes the ride away again, and the cart brings it back for the throw.
    gc->StartVehicle();
    EXPECT_TRUE(Active(cart->chosenMark.get()));
    EXPECT_FALSE(Active(none->chosenMark.get()));
    none->SelectItems();
    EXPECT_EQ(gc->GetVehicle(), nullptr);
    EXPECT_EQ(gc->currentSelectVehicle(), -1);
    gc->StartVehicle();
    cart->SelectItems();
    Throw();
    ASSERT_TRUE(gc->CheckState(State::SIMULATING));
    // The ride chosen in the shop must still be there once the throw has moved the game to
    // SIMULATING.
    ASSERT_NE(gc->GetVehicle(), nullptr);
    EXPECT_EQ(gc->GetVehicle()->vehicleID, 0);
}

TEST_F(ShopTest, ThePropListStandsTheChosenPropOnThePlaceItWasOpenedFor) {
    std::vector<uint8_t> props(20, 0);
    // The index is the prop id, so 1 and 2 are open and 3 stays locked.
    props[1] = props[2] = 1;
    SetUnlockArray(ShopType::Prop, props);
    StartScene();
    auto* list = dynamic_cast<PropsUI*>(gc->propsUI.get());
    ASSERT_NE(list, nullptr);
    gc->StartProp();

    // Opening the list from a place makes that place the target; the tile selected next acts on it
    // and on no other.
    Place(1)->ShowPropList();
    EXPECT_EQ(list->selectedPropPlace(), Place(1));
    Tile(ShopType::Prop, 2)->SelectItems();
    EXPECT_FALSE(list->shown);
    EXPECT_EQ(Place(0)->CurrentProp(), nullptr);
    ASSERT_NE(Place(1)->CurrentProp(), nullptr);
    EXPECT_EQ(Place(1)->CurrentProp()->propID, 2);

    // A locked tile asks to be bought and places nothing; the none tile empties the place.
    PlayerData::SetCoin(0);
    Place(1)->ShowPropList();
    EXPECT_TRUE(Active(Tile(ShopType::Prop, 2)->chosenMark.get())) << "the prop on the place is marked";
    // The mark follows the place and not the last choice. Place 0 is empty, so the none tile takes
    // the mark from prop 2.
    Place(0)->ShowPropList();
    EXPECT_FALSE(Active(Tile(ShopType::Prop, 2)->chosenMark.get()));
    EXPECT_TRUE(Active(Tile(ShopType::Prop, -1)->chosenMark.get()));
    Tile(ShopType::Prop, 3)->SelectItems();
    EXPECT_TRUE(list->shown);
    EXPECT_EQ(Place(0)->CurrentProp(), nullptr);
    // Back to the place that holds prop 2, so that the none tile has something to remove.
    Place(1)->ShowPropList();
    Tile(ShopType::Prop, -1)->SelectItems();
    EXPECT_FALSE(list->shown);
    EXPECT_EQ(Place(1)->CurrentProp(), nullptr);
    // The entry stays in the list with a null reference. Were it erased, at(1) could throw and
    // later entries would no longer line up with their places.
    EXPECT_EQ(gc->listPlacedProps.at(1).get(), nullptr);
}

}  // namespace
}  // namespace brondix::test
