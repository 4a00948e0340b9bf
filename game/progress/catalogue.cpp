/*
 * Loads the item lists of the four kinds into one table shared by the process and answers lookups
 * from it. The first lookup of any kind reads all four files; later ones use the table until
 * Reload empties it. Each document goes first through CheckCatalogueDocument, whose faults are
 * only logged, and then through ReadItem, which decides entry by entry what is kept. IsId is the
 * common rule for valid ids, used by the loader, the checker and the list of required ids.
 */
#include "game/progress/catalogue.h"

#include <fmt/format.h>

#include <array>
#include <set>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/common/catalogue_ids.h"

namespace brondix {

namespace {

constexpr int kKinds = 4;
// Indexed by the numeric value of CatalogueKind, so the order here must match the enum, and kKinds
// must match its length.
constexpr const char* kFileNames[kKinds] = {"catalogue/characters", "catalogue/vehicles", "catalogue/props",
                                            "catalogue/maps"};
// A vehicle id the catalogue leaves without a vehicle.
constexpr int kNamelessVehicle = 17;

struct Table {
    // Kept apart from the lists because an empty list is also a valid result of loading, after a
    // missing file for example.
    bool loaded = false;
    std::array<std::vector<CatalogueItem>, kKinds> items;
};

Table& TheTable() {
    static Table table;
    return table;
}

// The text must equal one of the names given by BuyTypeName; on failure `out` keeps its earlier
// value.
bool ReadBuyType(const nlohmann::json& v, SHOP_BUY_TYPE& out) {
    if (!v.is_string()) return false;
    for (SHOP_BUY_TYPE t : {SHOP_BUY_TYPE::COIN, SHOP_BUY_TYPE::VIDEO, SHOP_BUY_TYPE::INAPP})
        if (v.get_ref<const std::string&>() == BuyTypeName(t)) {
            out = t;
            return true;
        }
    return false;
}

// A number written with a fraction, such as 5.0, is stored as floating point by the JSON library
// and does not count as an integer here.
bool IsInt(const nlohmann::json& v) {
    return v.is_number_integer();
}

// One item as the file gives it, or none when a field is missing or of the wrong kind.
bool ReadItem(const nlohmann::json& node, CatalogueItem& item) {
    if (!node.is_object()) return false;
    auto id = node.find("id"), name = node.find("name"), icon = node.find("icon"), price = node.find("price"),
         buy = node.find("buyType");
    if (id == node.end() || name == node.end() || icon == node.end() || price == node.end() || buy == node.end())
        return false;
    if (!IsInt(*id) || !name->is_string() || !icon->is_string() || !IsInt(*price)) return false;
    const int64_t idValue = id->get<int64_t>(), priceValue = price->get<int64_t>();
    // Checked in 64 bits before narrowing, so an id of 4294967297 is refused instead of turning
    // into 1.
    if (idValue < INT32_MIN || idValue > INT32_MAX || priceValue < 0 || priceValue > INT32_MAX) return false;
    item.id = int(idValue);
    item.name = name->get<std::string>();
    item.icon = icon->get<std::string>();
    item.price = int(priceValue);
    item.known = true;
    // The buy type is read last, when the other fields are already filled in, so the caller must
    // discard the item whenever this returns false.
    return ReadBuyType(*buy, item.buyType);
}

void Load(Table& t) {
    // Set before any file is read, so a file that fails is logged once and not tried again at
    // every lookup; only Reload clears it.
    t.loaded = true;
    auto& templates = bx::Templates::Global();
    for (int k = 0; k < kKinds; ++k) {
        const CatalogueKind kind = CatalogueKind(k);
        auto& items = t.items[size_t(k)];
        items.clear();
        const std::string file = templates.PathOf(kFileNames[k]);
        auto doc = templates.Document(kFileNames[k]);
        if (!doc) {
            bx::Log().error("Catalogue: {}; its items are shown locked, without names, and cannot be bought",
                            doc.error());
            continue;
        }
        // With no key checker passed, names are not compared with the game's text keys during
        // loading.
        for (const auto& fault : CheckCatalogueDocument(*doc.value(), file, kind, nullptr))
            bx::Log().warn("Catalogue: {}", fault);
        const nlohmann::json& d = *doc.value();
        auto list = d.is_object() ? d.find("items") : d.end();
        // The check above does not stop a malformed document, so its shape is tested again here;
        // without an items array the kind stays empty.
        if (!d.is_object() || list == d.end() || !list->is_array()) continue;
        // The insert is the last test of an entry, so only an otherwise good one claims its id. Of
        // two good entries with id 3 the first is kept, but a faulty one does not block a good one
        // after it.
        std::set<int> seen;
        for (const auto& node : *list) {
            CatalogueItem item;
            // A faulty entry is left out (and logged above): its id then reads as unknown.
            if (!ReadItem(node, item) || !Catalogue::IsId(kind, item.id) || !seen.insert(item.id).second) continue;
            items.push_back(std::move(item));
        }
    }
}

Table& Loaded() {
    Table& t = TheTable();
    if (!t.loaded) Load(t);
    return t;
}

}  // namespace

// The reference leads into the shared table: items and iterators taken from it must not be used
// after Reload.
const std::vector<CatalogueItem>& Catalogue::Items(CatalogueKind kind) {
    return Loaded().items[size_t(kind)];
}

// Returns a copy. An id without an entry gives the default item with only its id filled in, so
// `known` is false and the buy type is INAPP.
CatalogueItem Catalogue::Item(CatalogueKind kind, int id) {
    for (const auto& item : Items(kind))
        if (item.id == id) return item;
    CatalogueItem unknown;
    unknown.id = id;
    return unknown;
}

std::string Catalogue::File(CatalogueKind kind) {
    return kFileNames[size_t(kind)];
}

bool Catalogue::IsId(CatalogueKind kind, int id) {
    switch (kind) {
        case CatalogueKind::Character: return CatalogueIds::IsCharacter(id);
        // Leaving 17 out here has two effects: the loader drops an entry with that id, and the
        // checker does not ask for one.
        case CatalogueKind::Vehicle: return CatalogueIds::IsVehicle(id) && id != kNamelessVehicle;
        case CatalogueKind::Prop: return CatalogueIds::IsProp(id);
        case CatalogueKind::Map: return CatalogueIds::IsMap(id);
    }
    return false;
}

std::vector<int> Catalogue::Ids(CatalogueKind kind) {
    std::vector<int> ids;
    // One range serves every kind: it starts at -1 for the vehicles and props that allow it, and
    // IsId filters the rest. A kind with ids at or above MAP_COUNT would be cut short.
    for (int id = -1; id < CatalogueIds::MAP_COUNT; ++id)
        if (IsId(kind, id)) ids.push_back(id);
    return ids;
}

void Catalogue::Reload() {
    // Only empties the table; the files are read at the next lookup.
    TheTable() = Table{};
}

CatalogueKind KindOf(ShopType type) {
    switch (type) {
        case ShopType::Charater: return CatalogueKind::Character;
        case ShopType::Vehicle: return CatalogueKind::Vehicle;
        case ShopType::Prop: return CatalogueKind::Prop;
    }
    return CatalogueKind::Prop;
}

// Collects faults instead of stopping at the first, apart from a document of the wrong shape,
// where there are no entries to look at.
std::vector<std::string> CheckCatalogueDocument(const nlohmann::json& doc, const std::string& file, CatalogueKind kind,
                                                const std::function<bool(std::string_view)>& isNameKey) {
    std::vector<std::string> faults;
    auto list = doc.is_object() ? doc.find("items") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        faults.push_back(file + ": must be an object whose \"items\" is an array of items");
        return faults;
    }
    std::set<int> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& node = (*list)[i];
        const std::string at = fmt::format("{}:/items/{}", file, i);
        if (!node.is_object()) {
            faults.push_back(at + ": an item must be an object");
            continue;
        }
        // Reports at most one fault per call: a field that is absent is called missing, not also
        // wrong.
        auto need = [&](const char* field, bool ok, const char* what) {
            if (!node.contains(field)) faults.push_back(fmt::format("{}/{}: missing", at, field));
            else if (!ok) faults.push_back(fmt::format("{}/{}: must be {}", at, field, what));
        };
        // An absent field becomes a null value, which fails IsInt, so the tests below need no
        // separate check for presence.
        const auto& id = node.contains("id") ? node["id"] : nlohmann::json();
        const bool idOk = IsInt(id) && id.get<int64_t>() >= INT32_MIN && id.get<int64_t>() <= INT32_MAX &&
                          Catalogue::IsId(kind, int(id.get<int64_t>()));
        const char* idRange = kind == CatalogueKind::Character ? "a character id, 0 to 4"
                              : kind == CatalogueKind::Vehicle ? "a vehicle id, -1 to 18 without 17"
                              : kind == CatalogueKind::Prop    ? "a prop id, -1 to 9"
                                                               : "a map id, 0 to 21";
        need("id", idOk, idRange);
        // An id counts as seen even if other fields of its entry are faulty, so the final sweep
        // does not call it missing as well.
        if (idOk && !seen.insert(int(id.get<int64_t>())).second)
            faults.push_back(fmt::format("{}/id: {} is listed twice", at, id.get<int64_t>()));
        const auto& price = node.contains("price") ? node["price"] : nlohmann::json();
        need("price", IsInt(price) && price.get<int64_t>() >= 0 && price.get<int64_t>() <= INT32_MAX,
             "a whole number from 0 to 2147483647");
        SHOP_BUY_TYPE buy{};
        const bool buyOk = node.contains("buyType") && ReadBuyType(node["buyType"], buy);
        need("buyType", buyOk, "\"COIN\", \"VIDEO\" or \"INAPP\"");
        // The price of a VIDEO item is a number of videos, so 0 is a fault here although it passes
        // the general price range.
        if (buyOk && buy == SHOP_BUY_TYPE::VIDEO && IsInt(price) && price.get<int64_t>() < 1)
            faults.push_back(at + "/price: a VIDEO item needs at least 1 video");
        const bool nameOk = node.contains("name") && node["name"].is_string();
        need("name", nameOk, "a text");
        if (nameOk) {
            const std::string& name = node["name"].get_ref<const std::string&>();
            if (name.empty()) faults.push_back(at + "/name: must not be empty");
            else if (kind != CatalogueKind::Map && isNameKey && !isNameKey(name))
                faults.push_back(fmt::format("{}/name: \"{}\" is not a text key of the game", at, name));
        }
        need("icon", node.contains("icon") && node["icon"].is_string(), "a sprite name (empty for none)");
    }
    // Ids that were out of range or unreadable never entered `seen`, so the id such an entry was
    // meant to have is reported here as missing.
    for (int id : Catalogue::Ids(kind))
        if (!seen.count(id)) faults.push_back(fmt::format("{}:/items: id {} is missing", file, id));
    return faults;
}

}  // namespace brondix
