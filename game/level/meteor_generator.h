#pragma once
// The meteor rain of a level: while the attempt runs, one meteor every `delayTime` seconds (the
// first `timeCount` seconds after the throw), dropped from height 50 somewhere over x 20 to 119,
// each of a random size. Every activation clears the meteors still lying about.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/level/level_host.h"

namespace brondix {

class MeteorGenerator : public bx::Component {
public:
    std::string MeteorTemplate = "hazards/meteor";
    std::vector<bx::Ref<bx::Object>> insMeteor;
    bool _canRain = false;
    float delayTime = 0.5f;
    float timeCount = 0.5f;

    // Where meteors appear: world height, and x from MIN_X up to below MAX_X.
    static constexpr float START_HEIGHT = 50;
    static constexpr int MIN_X = 20;
    static constexpr int MAX_X = 120;

    void Read(bx::FieldReader& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    LevelHost& host() { return _host.Get(*this); }
    void SetHost(LevelHost* h) { _host.Set(h); }

private:
    void ClearMeteors();
    void CreateMeteor();

    LevelHostLink _host;
};

}  // namespace brondix
