#pragma once
// The end of the flying coin: when its flight ends it credits the collected level coin, has the
// HUD it flies in refresh its coin count, and goes. A coin whose flight is cut short (the scene
// left mid-flight) is credited as it goes, so a collected coin is never lost.
#include <cstdint>

#include "engine/core/component.h"

namespace brondix {

class DeleteCoinAfterDone : public bx::Component {
public:
    static constexpr int64_t COIN_VALUE = 10;

    void OnCreate() override;
    void OnDestroy() override;
    void OnDoneTween();

private:
    void Credit();
    bool _done = false;
};

}  // namespace brondix
