// The catalogue files: what the game reads from them, and what the check names in a damaged one.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/progress/catalogue.h"

namespace brondix {
namespace {

// Reads the item catalogue from its files and from deliberately damaged documents, checking both
// the lookups and the list of faults. Templates and catalogue are shared by the whole process, so
// the fixture sets the content root and reloads before and after each test, to keep one test's
// documents out of the next. Lookups answer a bad item with an unknown one and a log line, while
// CheckCatalogueDocument returns its faults as text and needs no loaded file.
class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() {
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        Catalogue::Reload();
    }
    ~CatalogueTest() override {
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        Catalogue::Reload();
    }
};

// Builds an entry with all its fields, so a test can spoil one of them and be sure which fault it
// causes.
nlohmann::json Item(int id, const char* name, int price, const char* buy = "COIN") {
    return {{"id", id}, {"name", name}, {"icon", "x"}, {"price", price}, {"buyType", buy}};
}

TEST_F(CatalogueTest, TheShippedCatalogueNamesEveryItem) {
    // An id without a readable item comes back with known false, so walking the ids of each kind
    // finds gaps.
    for (CatalogueKind kind :
         {CatalogueKind::Character, CatalogueKind::Vehicle, CatalogueKind::Prop, CatalogueKind::Map})
        for (int id : Catalogue::Ids(kind)) EXPECT_TRUE(Catalogue::Item(kind, id).known) << int(kind) << " " << id;
    EXPECT_EQ(Catalogue::Item(CatalogueKind::Vehicle, 0).name, "SHOP_CART");
    EXPECT_EQ(Catalogue::Item(CatalogueKind::Vehicle, 11).icon, "xecau");
    EXPECT_EQ(Catalogue::Item(CatalogueKind::Map, 16).name, "SCREAM..A..A!");
    EXPECT_EQ(Catalogue::Item(CatalogueKind::Prop, 9).icon, "Arrow Turrel");
    EXPECT_FALSE(Catalogue::Item(CatalogueKind::Vehicle, 17).known) << "no vehicle stands for 17";
    EXPECT_EQ(Catalogue::Items(CatalogueKind::Vehicle).front().id, -1) << "riding without a vehicle comes first";
}

TEST_F(CatalogueTest, ADamagedFileIsLoggedAndItsItemsCannotBeHadByMistake) {
    auto& templates = bx::Templates::Global();
    // One good entry, one with an unknown way of buying and one with a negative price. Item 0 must
    // survive beside the other two.
    templates.Define("catalogue/characters",
                     {{"items", {Item(0, "NONE", 0), Item(1, "BIG", 35000, "GIFT"), Item(2, "ZOMBIE", -5)}}});
    // A list where an object with "items" is expected spoils the whole file, so this kind ends up
    // empty.
    templates.Define("catalogue/props", nlohmann::json::array());
    // This only forgets what was read. The lookups below read the files again, which is why the
    // log capture can start after it and still hold their messages.
    Catalogue::Reload();
    bx::LogCapture log;
    EXPECT_TRUE(Catalogue::Item(CatalogueKind::Character, 0).known);
    for (int id : {1, 2}) {
        CatalogueItem item = Catalogue::Item(CatalogueKind::Character, id);
        EXPECT_FALSE(item.known) << id;
        // An item that could not be read is not offered for coins or videos, so a damaged price
        // cannot give it away.
        EXPECT_EQ(item.buyType, SHOP_BUY_TYPE::INAPP) << id;
        EXPECT_EQ(item.name, "") << id;
    }
    EXPECT_TRUE(Catalogue::Items(CatalogueKind::Prop).empty());
    EXPECT_TRUE(log.Contains("/items/1/buyType"));
    EXPECT_TRUE(log.Contains("id 3 is missing"));
    EXPECT_TRUE(log.Contains("props"));
    EXPECT_TRUE(Catalogue::Item(CatalogueKind::Map, 1).known) << "the other files read on";
}

TEST_F(CatalogueTest, TheCheckNamesEachFaultWithItsPlace) {
    // Six entries with eight faults: a repeated id, an unknown name, a video item with price 0, an
    // id out of range, three bad fields in the last entry, and id 4, which nobody carries.
    nlohmann::json doc = {{"items",
                           {Item(0, "NONE", 0),
                            Item(0, "BIG", 10),
                            Item(1, "NOBODY", 10),
                            Item(2, "ZOMBIE", 0, "VIDEO"),
                            Item(7, "COWBOY", 10),
                            {{"id", 3}, {"name", "PRIMAL"}, {"icon", 5}, {"price", 1.5}}}}};
    // Takes the place of the game's text table, accepting every key but one.
    auto isKey = [](std::string_view k) { return k != "NOBODY"; };
    std::vector<std::string> faults = CheckCatalogueDocument(doc, "c.json", CatalogueKind::Character, isKey);
    // Joined into one text so that the order of the faults does not matter. The count further down
    // catches any that were not expected.
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    for (const char* expected :
         {"c.json:/items/1/id: 0 is listed twice", "c.json:/items/2/name: \"NOBODY\" is not a text key",
          "c.json:/items/3/price: a VIDEO item needs at least 1 video", "c.json:/items/4/id: must be a character id",
          "c.json:/items/5/icon: must be", "c.json:/items/5/price: must be", "c.json:/items/5/buyType: missing",
          "c.json:/items: id 4 is missing"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    EXPECT_EQ(faults.size(), 8u) << all;
    // Maps carry display names, not text keys.
    EXPECT_TRUE(
        CheckCatalogueDocument({{"items", {Item(0, "ANY NAME", 0)}}}, "m.json", CatalogueKind::Map, isKey).size() ==
        21);
}

}  // namespace
}  // namespace brondix
