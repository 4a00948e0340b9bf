/*
 * Update counts timeCount down during the simulation and CreateMeteor drops one rock each time it
 * runs out, handing it this generator's host. The rocks are kept in insMeteor by weak reference,
 * since each may destroy itself on landing, and OnEnable removes those that remain.
 */
#include "game/level/meteor_generator.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/level/meteor.h"

namespace brondix {

void MeteorGenerator::Read(bx::FieldReader& r) {
    r("MeteorTemplate", MeteorTemplate)("_canRain", _canRain)("delayTime", delayTime)("timeCount", timeCount);
    r.Require("delayTime", delayTime > 0, "must be above 0");
}

void MeteorGenerator::OnEnable() {
    // Activation overrides the _canRain that Read loaded, and also lifts the stop set by a failed
    // CreateMeteor.
    _canRain = true;
    ClearMeteors();
}

void MeteorGenerator::OnDisable() { _canRain = false; }

void MeteorGenerator::Update() {
    if (!_canRain || !host().CheckState(GameState::State::SIMULATING)) return;
    timeCount -= object()->world().engine().time.deltaTime;
    if (timeCount > 0) return;
    CreateMeteor();
    // The overshoot is dropped, so a long frame yields one meteor and not a burst.
    timeCount = delayTime;
}

void MeteorGenerator::CreateMeteor() {
    bx::World& world = object()->world();
    bx::Random& random = world.engine().random;
    int x = random.Range(MIN_X, MAX_X);
    auto made = bx::Templates::Global().Instantiate(world, MeteorTemplate, {float(x), START_HEIGHT, 0}, bx::Quat{});
    if (!made) {
        // Logged by the loader; a rain without a rock template stays dry.
        _canRain = false;
        return;
    }
    bx::Object* meteor = made.value();
    float k = random.Range(0.5f, 1.5f);
    // The factor multiplies the template's own scale: a rock of scale 2 comes out between 1 and 3.
    meteor->transform.SetLocalScale(meteor->transform.localScale() * k);
    if (auto* m = meteor->GetComponent<Meteor>()) m->SetHost(&host());
    // References to rocks already gone are dropped here, so the list doesn't grow with the length
    // of the rain.
    std::erase_if(insMeteor, [](const bx::Ref<bx::Object>& o) { return !o; });
    insMeteor.emplace_back(meteor);
}

void MeteorGenerator::ClearMeteors() {
    for (auto& ref : insMeteor)
        if (bx::Object* m = ref.get()) object()->world().Destroy(m);
    insMeteor.clear();
}

}  // namespace brondix
