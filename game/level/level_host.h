#pragma once
// What the level needs from the attempt around it: the placed-props list the controller keeps for
// the scene visit, the catalogue of prop templates, the prop list a tapped place opens, the HUD's
// flying coin, the player's sound switch, and for its hazards the attempt's state, goal amounts,
// vibration, blasts and camera shakes. The level owns this interface so that the rooms above it
// implement it without the level including them. Every call defaults to a bare level: nothing
// kept, no catalogue, no HUD, sound on, still preparing, nothing counted or shown.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/common/game_state.h"
#include "game/common/goal_type.h"

namespace brondix {

class Map;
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

    // The attempt's state, goal amounts and the one vibration of a hit.
    virtual bool CheckState(GameState::State s) { return s == GameState::State::PREPARE; }
    virtual void AddGoal(float /*amount*/, GoalType /*type*/) {}
    virtual void RungRungRung() {}
    // A bomb's and a meteor's blast at a world position, shown for `duration` seconds.
    virtual void EmitBombParticle(bx::Vec3 /*position*/, float /*duration*/) {}
    virtual void EmitMeteorParticle(bx::Vec3 /*position*/, float /*duration*/) {}
    // Shakes the follow camera.
    virtual void Shake(float /*duration*/, float /*strength*/) {}
};

// The host of a level that was given none.
LevelHost& IdleLevelHost();

// How a hazard reaches the attempt: the host it was given, else the host of the scene's level (its
// Map), else the idle one. Props stand apart from the level object, so they find it in the scene;
// the level found is kept until it goes.
class LevelHostLink {
public:
    LevelHost& Get(const bx::Component& hazard);
    void Set(LevelHost* host) { _given = host; }

private:
    LevelHost* _given = nullptr;
    bx::Ref<Map> _map;
};

}  // namespace brondix
