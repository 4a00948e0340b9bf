// Growing the unlock arrays, the discount of the day and what a tile charges.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/settings_store.h"
#include "game/progress/array_growth.h"
#include "game/progress/discount.h"
#include "game/progress/first_run.h"
#include "game/progress/player_data.h"
#include "game/progress/price_tag.h"

namespace brondix {
namespace {

// The members are built before the constructor body runs and destroyed after the destructor body,
// so PlayerData is given a live store and lets go of it before it goes away. A test that keeps
// PlayerData's pointer beyond the fixture would break that order.
class ShopProgressTest : public ::testing::Test {
protected:
    ShopProgressTest() {
        PlayerData::Use(&store);
        ProcPlayerPref();
    }
    ~ShopProgressTest() override { PlayerData::Use(nullptr); }
    // Tiles 0..n-1 (and -1 first when `withNone`), all COIN unless listed in `video`.
    static std::vector<DiscountTile> Tiles(int n, bool withNone = false, std::vector<int> video = {}) {
        std::vector<DiscountTile> tiles;
        // The extra tile shifts the rest by one place, so a tile's position is no longer its id.
        // The expected candidates are ids: {0, 2} for the vehicles means tiles 1 and 3 of the
        // list.
        if (withNone) tiles.push_back({-1, SHOP_BUY_TYPE::COIN});
        for (int id = 0; id < n; ++id) {
            bool isVideo = std::find(video.begin(), video.end(), id) != video.end();
            tiles.push_back({id, isVideo ? SHOP_BUY_TYPE::VIDEO : SHOP_BUY_TYPE::COIN});
        }
        return tiles;
    }
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
    // A fixed seed makes each run draw the same numbers, yet the tests accept whichever candidate
    // is drawn.
    bx::Random random{7};
};

TEST_F(ShopProgressTest, ArraysGrowToTheListAndNeverShrink) {
    // The first entry gets 1520 and the others -1, the value of a locked map, so entries 30 and 31
    // below must be new ones added as locked.
    PlayerData::SetLevelBest(CreateLevelsArray(30, -1, 1520));
    std::vector<int64_t> best = GrowLevelBest(32);
    ASSERT_EQ(best.size(), 32u);
    EXPECT_EQ(best[0], 1520);
    EXPECT_EQ(best[30], -1);
    EXPECT_EQ(best[31], -1);
    EXPECT_EQ(PlayerData::LevelBest().value(), best) << "stored";
    // Asking for fewer entries than are stored hands back all 32, since cutting the array would
    // lose progress.
    EXPECT_EQ(GrowLevelBest(22).size(), 32u);

    // Here a locked entry is 0, not -1 as for maps, so the two added vehicles must read 0.
    PlayerData::SetVehicles(CreateArray(20, 0, 1));
    std::vector<uint8_t> vehicles = GrowUnlockArray(ShopType::Vehicle, 22);
    ASSERT_EQ(vehicles.size(), 22u);
    EXPECT_EQ(vehicles[0], 1);
    EXPECT_EQ(vehicles[20], 0);
    EXPECT_EQ(vehicles[21], 0);
    EXPECT_EQ(PlayerData::Vehicles().value(), vehicles);
    // This test stores no characters, so the ten entries are those the fixture's setup left; a
    // list of five does not cut them.
    EXPECT_EQ(GrowUnlockArray(ShopType::Charater, 5).size(), 10u);
    EXPECT_EQ(ExtendArray(std::vector<uint8_t>{1}, -3), std::vector<uint8_t>{1});
}

TEST_F(ShopProgressTest, CandidatesOfTheDiscount) {
    // In the maps row only id 1 qualifies: 0 and 3 hold results, 2 holds -5, 4 is -1 but a video
    // tile, and 5 and 6 lie past the five stored entries.
    struct Case {
        const char* name;
        DiscountKind kind;
        std::string stored;  // the kind's unlock array
        std::vector<DiscountTile> tiles;
        std::vector<int> candidates;
    } cases[] = {
        // Never character 0, even locked; unlocked and video tiles are out.
        {"characters", DiscountKind::Character, "0:1:0:0:0", Tiles(5, false, {3}), {2, 4}},
        // Vehicle 0 may be chosen; -1 never.
        {"vehicles", DiscountKind::Vehicle, "0:1:0", Tiles(3, true), {0, 2}},
        // Exactly -1: a map below -1 is neither locked nor unlocked here; beyond the array, nothing.
        {"maps", DiscountKind::Map, "0:-1:-5:1520:-1", Tiles(7, false, {4}), {1}},
        {"all coin maps open", DiscountKind::Map, "0:0:7:-1", Tiles(4, false, {3}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* key = c.kind == DiscountKind::Map         ? keys::kLevelBest
                          : c.kind == DiscountKind::Character ? keys::kDolls
                                                              : keys::kVehicles;
        store.SetString(key, c.stored);
        EXPECT_EQ(DiscountCandidates(c.kind, c.tiles), c.candidates);
        const std::string discountKey = c.kind == DiscountKind::Map         ? keys::kDiscountMap
                                        : c.kind == DiscountKind::Character ? keys::kDiscountCharacter
                                                                            : keys::kDiscountVehicle;
        // An id of -1 means nothing is chosen yet. Without this reset a choice already stored
        // would be returned and the candidates never looked at.
        store.SetString(discountKey, "-1:0");
        DayDiscount d = ChooseDayDiscount(c.kind, c.tiles, random);
        if (c.candidates.empty()) {
            EXPECT_EQ(d.id, -1);
            EXPECT_EQ(store.GetString(discountKey), "-1:0") << "tried again at the next showing";
        } else {
            EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), d.id), c.candidates.end());
            // A fresh choice is stored with 0 percent, so it names a tile without yet lowering its
            // price.
            EXPECT_EQ(store.GetString(discountKey), std::to_string(d.id) + ":0");
            EXPECT_EQ(d.rate, 0.f);
        }
    }
    // The props panel has no discount.
    EXPECT_EQ(ChooseShopDiscount(ShopType::Prop, Tiles(10), random).id, -1);
}

TEST_F(ShopProgressTest, AChosenDiscountStandsUntilTheRenewal) {
    store.SetString(keys::kDiscountCharacter, "3:0");
    // With nothing locked there is no candidate left, so getting 3 back shows that the stored
    // choice is not checked against the unlock array again.
    PlayerData::SetDolls(CreateArray(10, 1, 1));  // everything unlocked since the choice
    EXPECT_EQ(ChooseDayDiscount(DiscountKind::Character, Tiles(5), random).id, 3);
    EXPECT_EQ(store.GetString(keys::kDiscountCharacter), "3:0");
}

TEST_F(ShopProgressTest, AStoredThirtyPercentDiscountPricesTheMapAt700) {
    // The text is the id, a colon and whole percent: 30 becomes the rate 0.3, and 1000 less 30
    // percent is 700.
    store.SetString(keys::kDiscountMap, "5:30");
    std::vector<int> listPrices = {0, 1000, 2000, 3000, 4000, 1000};
    DayDiscount d = ChooseDayDiscount(DiscountKind::Map, Tiles(6), random);
    EXPECT_EQ(d.id, 5);
    EXPECT_EQ(d.rate, 0.3f);
    for (int id = 1; id < 6; ++id) {
        PriceTag tag{listPrices[size_t(id)]};
        // RateOf has to give 0 for ids other than the discounted one. Map 1 also lists at 1000, so
        // a rate leaking to it would show as 700.
        tag.SetDiscountRate(d.RateOf(id));
        EXPECT_EQ(tag.realPrice(), id == 5 ? 700 : listPrices[size_t(id)]) << id;
        EXPECT_EQ(tag.SaleShown(), id == 5) << id;
        if (id == 5) {
            EXPECT_EQ(tag.SaleText("SALE"), "SALE\n30%");
        }
    }
}

TEST_F(ShopProgressTest, RealPriceIsWorkedInFloat) {
    // The fraction is dropped, so the precision decides the result. 0.3f lies slightly above 0.3,
    // which in double leaves 699.99999 and pays 699, while float rounds the product to 700 first.
    // 999 at 0.1 gives 899.1 and pays 899. For the largest int, the float 2^31 does not fit an
    // int, and converting it unheld would be undefined.
    struct Case {
        int price;
        float rate;
        int paid;
        int badge;
    } cases[] = {
        {1000, 0.f, 1000, 0}, {1000, 0.3f, 700, 30},             // in double from the float rate: 699
        {999, 0.1f, 899, 10}, {100, 0.29f, 71, 29},              // the badge in double from the float rate: 28
        {10, 0.7f, 3, 70},    {2147483647, 0.f, 2147483647, 0},  // the float rounds up to 2^31; held to the largest int
        {500, 1.f, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.price << " at " << c.rate);
        PriceTag tag{c.price};
        tag.SetDiscountRate(c.rate);
        EXPECT_EQ(tag.realPrice(), c.paid);
        // The text is built at rate 0 too, as "S\n0%"; whether a badge is displayed is a separate
        // question, answered by SaleShown.
        EXPECT_EQ(tag.SaleText("S"), "S\n" + std::to_string(c.badge) + "%");
    }
}

TEST_F(ShopProgressTest, DamagedDiscountsAndArraysAreLoggedAndKeepProgress) {
    // A percentage outside 0 to 100 would price below nothing or above the list: the list price stands.
    for (const char* text : {"5:130", "5:-50"}) {
        store.SetString(keys::kDiscountMap, text);
        // The capture is created anew for each text and before the choice, so a message from the
        // previous round cannot satisfy the check.
        bx::LogCapture log;
        DayDiscount d = ChooseDayDiscount(DiscountKind::Map, Tiles(6), random);
        // Only the percentage is dropped; the id is still good, so map 5 remains the chosen one.
        EXPECT_EQ(d.id, 5) << text;
        EXPECT_EQ(d.rate, 0.f) << text;
        EXPECT_TRUE(log.Contains("DiscountMap")) << text;
    }
    {
        bx::LogCapture log;
        PriceTag tag{1000};
        // Taken at its word, -0.5 would raise the price to 1500.
        tag.SetDiscountRate(-0.5f);
        EXPECT_EQ(tag.realPrice(), 1000);
        EXPECT_TRUE(log.Contains("not a fraction"));
    }
    // An unreadable discount text starts again at "-1:0" and is chosen afresh.
    store.SetString(keys::kDiscountVehicle, "7:x");
    {
        bx::LogCapture log;
        DayDiscount d = ChooseDayDiscount(DiscountKind::Vehicle, Tiles(3, true), random);
        EXPECT_GE(d.id, 0);
        EXPECT_TRUE(log.Contains("DiscountVehicle.corrupt"));
    }
    EXPECT_EQ(store.GetString("DiscountVehicle.corrupt"), "7:x");

    // A damaged field of an array costs that one entry: the rest of the progress reads on.
    struct Case {
        // An unreadable or empty field becomes the locked value of its array, -1 for maps and 0
        // for the others. Short arrays are then filled up with locked entries, while the twelve
        // characters keep their length.
        const char* key;
        const char* stored;
        std::string read;
    } cases[] = {
        {keys::kLevelBest, "0:1520:x:4166",
         "0:1520:-1:4166:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1:-1"},
        {keys::kDolls, "1:1:?:1:0:0:0:0:0:0:0:1", "1:1:0:1:0:0:0:0:0:0:0:1"},
        {keys::kVehicles, "1::1", "1:0:1:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.SetString(c.key, c.stored);
        bx::LogCapture log;
        // The keys are compared as std::string because comparing two char pointers would compare
        // addresses. Reading is also what triggers the repair, so the store can be checked only
        // after this.
        std::string read = c.key == std::string(keys::kLevelBest) ? LongArrayToString(PlayerData::LevelBest().value())
                           : c.key == std::string(keys::kDolls)   ? ArrayToString(PlayerData::Dolls().value())
                                                                  : ArrayToString(PlayerData::Vehicles().value());
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(store.GetString(c.key), c.read) << "repaired in the store";
        EXPECT_EQ(store.GetString(std::string(c.key) + ".corrupt"), c.stored) << "the damaged text kept aside";
        EXPECT_TRUE(log.Contains(std::string(c.key) + ".corrupt"));
    }
    EXPECT_EQ(PlayerData::Coin(), 100);
}

}  // namespace
}  // namespace brondix
