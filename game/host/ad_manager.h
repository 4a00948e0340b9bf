#pragma once
// Kept-across-scenes singletons of the host side that nothing in the game calls: the ad service
// front (it holds the service's game id, a setting) and the service control.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace brondix {

class AdManager : public bx::Component {
public:
    static AdManager* instance;

    std::string gameId;  // the ad service's game id; from the settings when empty

    void OnCreate() override;
    void OnDestroy() override;
    void Read(bx::FieldReader& r) override;

    // Only stores the event.
    void ShowAd(std::function<void()> onSuccessEvent, const std::string& zone);
    // Stops game time for one frame, then restores the scale it found.
    bx::Routine WaitForAd();

private:
    std::function<void()> _onSuccess;
    std::string _zone;
};

class ServiceControl : public bx::Component {
public:
    static ServiceControl* instance;
    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
};

}  // namespace brondix
