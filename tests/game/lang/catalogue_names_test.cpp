// The names a shop tile and a map tile show.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "game/lang/catalogue_names.h"
#include "game/lang/language_data.h"

namespace brondix {
namespace {

TEST(CatalogueNames, TilesShowTheTextOfTheirKeyOrTheMapsOwnName) {
    bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
    LanguageData::Reload();
    Catalogue::Reload();
    struct Case {
        int type, id, lang;
        std::string name;
    } cases[] = {
        {0, 2, 0, "僵尸"}, {0, 2, 1, "Зомби"}, {1, 0, 1, "Тележка"},
        {1, -1, 0, "无"},  {1, 17, 0, ""},  // no vehicle stands for 17
        {2, 42, 0, ""},    {3, 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopItemName(c.type, c.id, c.lang), c.name) << c.type << " " << c.id << " " << c.lang;
    EXPECT_EQ(CatalogueName(CatalogueKind::Map, 9, 1), "DOOMSDAY") << "map names are not localised";
}

}  // namespace
}  // namespace brondix
