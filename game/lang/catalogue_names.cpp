#include "game/lang/catalogue_names.h"

#include "game/lang/language_data.h"

namespace brondix {

std::string CatalogueName(CatalogueKind kind, int id, int langid) {
    const CatalogueItem item = Catalogue::Item(kind, id);
    if (item.name.empty() || kind == CatalogueKind::Map) return item.name;
    return LanguageData::Text(item.name, langid);
}

std::string ShopItemName(int type, int id, int langid) {
    if (type < 0 || type > 2) return {};
    return CatalogueName(KindOf(ShopType(type)), id, langid);
}

}  // namespace brondix
