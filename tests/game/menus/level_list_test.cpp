// The level list: prices with the discount of the day, what a coin tile shows and buys, and the
// video path, whose full counter keeps the map open.
#include "menu_fixture.h"

#include "game/lang/language_data.h"
#include "game/progress/discount.h"

namespace brondix::test {
namespace {

// Reads the object's own switch, whatever its parents' state; a null object counts as inactive.
bool Active(bx::Object* o) {
    return o && o->activeSelf();
}

// The stored text is the map and its percentage: "5:30" takes 30% off map 5, so 1000 becomes 700.
// Map 6 has the same price and no discount, which shows that the other tile is left alone.
TEST_F(MenuTest, TheStoredDiscountOfTheDayLowersOneTile) {
    PlayerData::Use(store.get());
    PlayerData::SetDiscountDay(LocalToday());  // chosen earlier today: the renewal keeps it
    PlayerData::SetDiscountMap("5:30");
    Open({{0, 0}, {5, 1000}, {6, 1000}});
    menu().Play();
    EXPECT_EQ(PlayerData::DiscountMap(), "5:30");
    EXPECT_EQ(Tile(5)->realPrice(), 700);
    EXPECT_EQ(Text(Tile(5)->priceLabel()->object()), "700");
    EXPECT_TRUE(Active(Tile(5)->sale()));
    EXPECT_EQ(Tile(5)->saleAmount()->text, LanguageData::Text(TextKey::SALE, 0) + "\n30%");
    EXPECT_EQ(Text(Tile(6)->priceLabel()->object()), "1000");
    EXPECT_FALSE(Active(Tile(6)->sale()));
}

// The cases lie around the price of 500. Buying needs coins >= 500, while the green label and the
// shaking need more than 500, so exactly 500 buys from a still tile. What is left is the coins
// less 500, or all of them when nothing was bought.
TEST_F(MenuTest, ACoinTileShowsWhetherItIsAffordableAndBuysAtItsPrice) {
    struct Case {
        int64_t coins;
        bool shakes;  // green and shaking: strictly more coins than the price
        bool buys;
        int64_t left;
    } const cases[] = {{499, false, false, 499}, {500, false, true, 0}, {501, true, true, 1}, {600, true, true, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // A new store per case keeps one purchase from unlocking the map for the next. The
        // assignment destroys the old store, so PlayerData has to be given the new one before
        // anything reads or writes it.
        store = std::make_unique<bx::SettingsStore>(bx::SettingsStore::kMemoryPath);
        PlayerData::Use(store.get());
        Open({{0, 0}, {2, 500}});
        // Set after Open, because a first start gives the player 100 coins, and before Play, which
        // draws the tiles by this amount.
        PlayerData::SetCoin(c.coins);
        menu().Play();
        MapItem* tile = Tile(2);
        ASSERT_FALSE(tile->unlocked);
        EXPECT_TRUE(Active(tile->lock1Gr.get()));
        EXPECT_FALSE(Active(tile->lock2Gr.get()));
        EXPECT_EQ(tile->priceLabel()->color, c.shakes ? MapItem::kPriceAffordable : MapItem::kPriceTooDear);
        EXPECT_EQ(tile->IsInvoking("ToDefault"), c.shakes);
        if (c.shakes) {
            Seconds(0.6);  // the lock swings a while after each rest
            EXPECT_NE(tile->lockIcons->transform.localEulerAngles().z, 0.f);
        }

        tile->OpenMap();
        EXPECT_EQ(Shown("Confirm"), c.buys);
        if (c.buys) {
            EXPECT_NE(Text(Find("Question")).find("MAP 2"), std::string::npos) << "the question names the map";
        }
        // Called even when no question was opened: with 499 coins a confirmation must take nothing
        // and leave the map locked.
        menu().ConfirmUnlockMap();
        EXPECT_EQ(PlayerData::Coin(), c.left);
        EXPECT_EQ(Text(Find("Coins")), std::to_string(c.left));
        // A best score of 0 marks a map that is open but not yet scored on; -1 marks a locked one.
        EXPECT_EQ(Best(2), c.buys ? 0 : -1);
        EXPECT_EQ(tile->unlocked, c.buys);
        EXPECT_FALSE(Shown("Confirm"));
        if (c.buys) {
            EXPECT_FALSE(Active(tile->lock1Gr.get()));
            EXPECT_FALSE(tile->IsInvoking("ToDefault")) << "an open tile stops shaking";
            EXPECT_EQ(tile->lockIcons->transform.localEulerAngles().z, 0.f);
        }
        // This also removes the settings object, which outlives a scene load, so the next Open
        // starts with a new one.
        engine.world.Clear();
        Frames(1);
    }
}

// For a VIDEO tile the price is the number of videos to watch, here 3.
TEST_F(MenuTest, VideosCountToTheirNumberAndTheUnlockIsKept) {
    Open({{0, 0}, {7, 3, "VIDEO"}});
    menu().Play();
    MapItem* tile = Tile(7);
    auto counter = [&] { return tile->lbcount->text; };
    const char* shown[] = {"[AE1919FF]0[-][323232FF]/3[-]", "[AE1919FF]1[-][323232FF]/3[-]",
                           "[AE1919FF]2[-][323232FF]/3[-]"};
    // The checks come before each request, so the last turn still sees a locked tile at 2 of 3;
    // the third reply is what opens it.
    for (int watched = 0; watched < 3; ++watched) {
        SCOPED_TRACE(watched);
        EXPECT_EQ(counter(), shown[watched]);
        EXPECT_FALSE(tile->unlocked);
        EXPECT_TRUE(Active(tile->lock2Gr.get()));
        EXPECT_FALSE(Active(tile->lock1Gr.get()));
        tile->OpenMap();
        EXPECT_EQ(host.calls().back(), "LevelVideo");
        Frames(2);  // the host's reply comes in a later frame
    }
    EXPECT_TRUE(tile->unlocked);
    EXPECT_FALSE(Active(tile->lock2Gr.get()));
    EXPECT_EQ(PlayerData::GetInt("mapbuy7", -1), 3);
    EXPECT_EQ(Best(7), 0);

    // Drawn again, and after a restart: still open, the counter as it was.
    menu().Back();
    menu().Play();
    EXPECT_TRUE(tile->unlocked);
    Restart({{0, 0}, {7, 3, "VIDEO"}});
    menu().Play();
    EXPECT_TRUE(Tile(7)->unlocked);
    // One more success reply after the map is open must not carry the count on to 4.
    Tile(7)->callsucessvideounlockmap();
    EXPECT_EQ(PlayerData::GetInt("mapbuy7", -1), 3) << "a full counter stays full";
}

TEST_F(MenuTest, AFullCounterFromBeforeTheMendOpensTheMapAndADamagedEntryIsLeftAlone) {
    Open({{0, 0}, {7, 3, "VIDEO"}, {8, 2, "VIDEO"}, {9, 100}});
    // Both counts are written after Open and before Play, so that drawing the list is what judges
    // them: 3 of 3 opens map 7 and raises its best from -1 to 0, while 1 of 2 leaves map 8 locked.
    PlayerData::SetInt("mapbuy7", 3);
    PlayerData::SetInt("mapbuy8", 1);
    SetBest(9, -5);  // damaged: the list leaves such an entry alone
    menu().Play();
    EXPECT_TRUE(Tile(7)->unlocked);
    EXPECT_EQ(Best(7), 0);
    EXPECT_FALSE(Tile(8)->unlocked);
    EXPECT_EQ(Best(8), -1);
    EXPECT_EQ(Best(9), -5);
    EXPECT_FALSE(Active(Tile(9)->lock1Gr.get())) << "a damaged entry leaves the tile as the scene made it";
    EXPECT_FALSE(Tile(9)->unlocked);
}

}  // namespace
}  // namespace brondix::test
