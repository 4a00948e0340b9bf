#pragma once
// A shower of arrows built into a level: the first collider to enter its trigger volume while the
// attempt runs uses it up, and if that was the ragdoll or the vehicle, `_arrowCount` arrows are
// made and fired one every 0.05 s from random spots of a column in front of it, all along the
// launcher's own −x axis. Activation arms it again and clears the arrows of its last shower.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/level/level_host.h"

namespace brondix {

class Arrow;

class ArrowShowerLauncher : public bx::Component {
public:
    bool _canRain = true;
    std::vector<bx::Ref<Arrow>> _launchedArrow;
    std::string ArrowTemplate = "hazards/arrow";
    float _arrowCount = 15;

    // Seconds between two arrows of a shower.
    static constexpr float ARROW_DELAY = 0.05f;

    void Read(bx::FieldReader& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(bx::Collider& other) override;

    // Whether a collider's object sets the shower off: a ragdoll segment, a vehicle part or wheel,
    // or a child of a vehicle part.
    static bool SetsOff(const bx::Collider& other);

    LevelHost& host() { return _host.Get(*this); }
    void SetHost(LevelHost* h) { _host.Set(h); }

private:
    void ClearArrows();
    bx::Routine Shower();

    LevelHostLink _host;
};

}  // namespace brondix
