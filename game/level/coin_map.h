#pragma once
// A pick-up coin of the level: a trigger volume that a ragdoll segment, a vehicle part or a wheel
// collects. It hands the HUD a flying coin (which credits it) and disappears.
#include "engine/core/component.h"

namespace bx {
class Collider;
}

namespace brondix {

class LevelHost;

class CoinMap : public bx::Component {
public:
    void OnTriggerEnter(bx::Collider& other) override;

    // Whether a collider's object may collect the coin.
    static bool Qualifies(const bx::Collider& other);

    LevelHost& host() const;
    void SetHost(LevelHost* h) { _host = h; }

private:
    LevelHost* _host = nullptr;
    bool _taken = false;
};

}  // namespace brondix
