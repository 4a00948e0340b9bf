#pragma once
// The level object's root: it builds the attempt's pick-up coins and prop places, and carries
// where the camera looks while props are placed and in the overview, and the area the clouds
// scatter over.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace brondix {

class LevelHost;
class PropPlace;

class Map : public bx::Component {
public:
    int MapID = 0;
    float PropCameraOrtho = 50;
    bx::Vec3 centerMap{};
    bx::Vec2 mapBound{};
    std::vector<bx::Ref<PropPlace>> _listPlace;
    bx::Link<bx::Object> groupPlacer;
    std::vector<bx::Ref<bx::Object>> listCoinPlacer;
    std::string coinTemplate = "fx/coin_map";
    float OverviewCameraOrtho = 50;
    bx::Vec3 centerMapOverview{};

    void Read(bx::FieldReader& r) override;

    // Builds the coins and the prop places; the number of places. isNew: the first level object
    // of this visit of the scene.
    int ShowMap(bool isNew);
    void PlaceCoin();
    // Every standing prop replaced by a fresh instance of the same catalogue id.
    void RePlaceProps();
    void ShowPropPlace();
    void HidePropPlace();

    LevelHost& host() const;
    void SetHost(LevelHost* h) { _host = h; }

private:
    LevelHost* _host = nullptr;
};

}  // namespace brondix
