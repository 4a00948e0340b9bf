#pragma once
// What the level needs from the attempt around it: the placed-props list the controller keeps for
// the scene visit, the catalogue of prop templates, the prop list a tapped place opens, the HUD's
// flying coin and the player's sound switch. The level owns this interface so that the rooms above
// it implement it without the level including them. Every call defaults to a bare level: nothing
// kept, no catalogue, no HUD, sound on.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace brondix {

class PropPlace;
class Props;

class LevelHost {
public:
    virtual ~LevelHost() = default;
    // The placed-props list: one entry (a prop instance or none) per prop place, indexed by
    // `orderInMap`, kept for the whole visit. None: nothing is kept between attempts.
    virtual std::vector<bx::Ref<Props>>* listPlacedProps() { return nullptr; }
    // The template of the first catalogue prop whose `propID` matches, or "" for none.
    virtual std::string GetProps(int /*propID*/) { return {}; }
    // Puts the prop of that id on the place (`place.PlaceProp(GetProps(propID))`).
    virtual void PlaceProp(int propID, PropPlace& place);
    // Opens the prop list with this place as its selected place.
    virtual void ShowPropList(PropPlace& /*place*/) {}
    // The HUD's flying coin for a collected coin; the offset of the coin from the screen centre, in
    // pixels. The flight's end credits the coin.
    virtual void ShowCoinEatOnMap(bx::Vec3 /*spawnPosition*/) {}
    virtual bool SoundSetting() { return true; }
};

// The host of a level that was given none.
LevelHost& IdleLevelHost();

}  // namespace brondix
