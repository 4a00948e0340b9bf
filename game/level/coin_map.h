#pragma once
// A pick-up coin of the level: a trigger volume that a ragdoll segment, a vehicle part or a wheel
// collects. It hands the HUD a flying coin (which credits it) and disappears. While in view its
// sprite (child 0) spins about the vertical axis.
#include "engine/core/component.h"

namespace bx {
class Collider;
}

namespace brondix {

class LevelHost;

class CoinMap : public bx::Component {
public:
    void OnTriggerEnter(bx::Collider& other) override;
    void Update() override;

    // Turns a second of the spin.
    static constexpr float SPIN_TURNS = 0.6f;

    // Whether a collider's object may collect the coin.
    static bool Qualifies(const bx::Collider& other);

    LevelHost& host() const;
    void SetHost(LevelHost* h) { _host = h; }

private:
    LevelHost* _host = nullptr;
    bool _taken = false;
};

}  // namespace brondix
