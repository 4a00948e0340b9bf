#pragma once
// A fixed spot of the level on which the player may stand a prop before the throw. Its object (a
// direct child of the level's root) holds the marker and the tap area; the prop instance stands
// apart from it, so hiding the places leaves the props in view.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "game/level/props.h"

namespace brondix {

class LevelHost;
class Map;

class PropPlace : public bx::Component {
public:
    // The prop standing on this place, or none; the template may preset one already in the level.
    Props* CurrentProp() const { return currentProp.get(); }
    void SetCurrentProp(Props* prop) { currentProp.Set(prop); }
    bx::Link<Props> currentProp;
    // This place's index in the level's list, and of its entry in the placed-props list.
    int orderInMap = 0;
    // Half extents of the tap area around the place, world units.
    bx::Vec2 tapSize{2.0f, 2.0f};

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;
    void Update() override;

    // A fresh instance of the prop template on this place; "" leaves it empty.
    void PlaceProp(const std::string& prop);
    void RemoveCurrentProp();
    // The standing prop replaced by a fresh one of the same id.
    void ResetProp();
    void ShowPropList();
    void Show();
    void Hide();

    // Whether a point (world, in the plane of play) is inside the tap area.
    bool InTapArea(bx::Vec3 world) const;

    LevelHost& host() const;
    void SetMap(Map* map);

private:
    bx::Ref<Map> _map;
};

}  // namespace brondix
