/*
 * Sets a level up for an attempt and keeps its prop places in step with the choices held by the
 * host. ShowMap clears old coins, collects the placers, lets PlaceCoin scatter new coins and then
 * numbers the places, either recording their preset props or putting the kept ones back.
 * RePlaceProps, ShowPropPlace and HidePropPlace work on the list ShowMap builds, so it has to run
 * first.
 */
#include "game/level/map.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/level/coin_map.h"
#include "game/level/level_host.h"
#include "game/level/prop_place.h"
#include "game/level/props.h"

namespace brondix {

void Map::Read(bx::FieldReader& r) {
    r("MapID", MapID)("PropCameraOrtho", PropCameraOrtho)("centerMap", centerMap)("mapBound", mapBound);
    r("groupPlacer", groupPlacer)("coinTemplate", coinTemplate);
    r("OverviewCameraOrtho", OverviewCameraOrtho)("centerMapOverview", centerMapOverview);
    r.Require("PropCameraOrtho", PropCameraOrtho > 0, "must be above 0");
    r.Require("OverviewCameraOrtho", OverviewCameraOrtho > 0, "must be above 0");
    r.Require("mapBound", mapBound.x >= 0 && mapBound.y >= 0, "half extents must not be negative");
}

LevelHost& Map::host() const { return _host ? *_host : IdleLevelHost(); }

int Map::ShowMap(bool isNew) {
    object()->SetActive(true);
    bx::World& world = object()->world();
    // Searched in the whole world, so that coins left from an earlier showing do not stand beside
    // the new draw.
    for (CoinMap* coin : world.FindComponents<CoinMap>()) world.Destroy(coin->object());

    listCoinPlacer.clear();
    if (bx::Object* group = groupPlacer.get())
        for (size_t i = 0; i < group->childCount(); ++i) listCoinPlacer.emplace_back(group->Child(i));
    PlaceCoin();

    _listPlace.clear();
    std::vector<bx::Ref<Props>>* placed = host().listPlacedProps();
    for (size_t i = 0; i < object()->childCount(); ++i) {
        auto* place = object()->Child(i)->GetComponent<PropPlace>();
        if (!place) continue;
        // Only places are counted: children place, scenery, place get the numbers 0 and 1. The
        // kept list is indexed by this number, so the order of the places must stay the same
        // between attempts.
        place->orderInMap = int(_listPlace.size());
        place->SetMap(this);
        _listPlace.emplace_back(place);
        if (isNew) {
            // An empty place adds an entry too, which keeps the later ones aligned; the list has
            // to start empty for that.
            if (placed) placed->emplace_back(place->CurrentProp());
            continue;
        }
        // This level object was just built again, with its preset prop again: the choice kept
        // from earlier attempts stands instead, so the preset goes unless it is that choice.
        Props* kept = placed && size_t(place->orderInMap) < placed->size() ? (*placed)[size_t(place->orderInMap)].get()
                                                                            : nullptr;
        // The kept prop may be the very one on the place; without the comparison it would be
        // destroyed just before being put back.
        if (Props* preset = place->CurrentProp(); preset && preset != kept) world.Destroy(preset->object());
        place->SetCurrentProp(kept);
        place->ResetProp();
    }
    return int(_listPlace.size());
}

void Map::PlaceCoin() {
    bx::Log().debug("place coin");
    bx::Random& random = object()->world().engine().random;
    // The upper end is excluded, so 1 to 5 coins are wanted.
    int n = random.Range(1, 6);
    for (int k = 0; k < n; ++k) {
        // Drop placers that went away; a level with fewer placers than coins shows what it can.
        std::erase_if(listCoinPlacer, [](const bx::Ref<bx::Object>& p) { return !p; });
        if (listCoinPlacer.empty()) {
            bx::Log().warn("level {}: {} coin(s) wanted, only {} placer(s)", MapID, n, k);
            return;
        }
        int index = random.Range(0, int(listCoinPlacer.size()));
        bx::Object* placer = listCoinPlacer[size_t(index)].get();
        auto made = bx::Templates::Global().Instantiate(object()->world(), coinTemplate, placer->transform.position(),
                                                        bx::Quat{});
        // A template that fails to build leaves its placer without a coin, yet the placer is still
        // used up.
        if (made)
            if (auto* coin = made.value()->GetComponentInChildren<CoinMap>(true)) coin->SetHost(_host);
        // Removing the used placer keeps two coins off one placer: with 5 placers the second draw
        // picks among 4.
        listCoinPlacer.erase(listCoinPlacer.begin() + index);
    }
}

void Map::RePlaceProps() {
    for (auto& ref : _listPlace) {
        PropPlace* place = ref.get();
        if (!place || !place->CurrentProp()) continue;
        place->PlaceProp(host().GetProps(place->CurrentProp()->propID));
    }
}

void Map::ShowPropPlace() {
    for (auto& ref : _listPlace)
        if (PropPlace* place = ref.get()) place->Show();
}

void Map::HidePropPlace() {
    for (auto& ref : _listPlace)
        if (PropPlace* place = ref.get()) place->Hide();
}

}  // namespace brondix
