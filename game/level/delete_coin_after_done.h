#pragma once
// The end of the flying coin: when its flight ends it credits the collected level coin, has the
// HUD it flies in refresh its coin count, and goes.
#include <cstdint>

#include "engine/core/component.h"

namespace brondix {

class DeleteCoinAfterDone : public bx::Component {
public:
    static constexpr int64_t COIN_VALUE = 10;

    void OnCreate() override;
    void OnDoneTween();

private:
    bool _done = false;
};

}  // namespace brondix
