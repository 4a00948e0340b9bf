/*
 * Spawns short-lived effect objects from templates and limits how many live at once. The smoke,
 * gear, bomb and meteor calls all pass through EmitParticle, which records each effect in _listPar
 * and schedules its removal. The list holds references that turn empty when an object dies, so
 * timed removals need no report back here.
 */
#include "game/fx/particle_controller.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

namespace brondix {

void ParticleController::Read(bx::FieldReader& r) {
    r("smokeParticle", smokeParticle)("gearParticle", gearParticle)("maxLiveEffects", maxLiveEffects);
    r("bombParticle", bombParticle)("meteorParticle", meteorParticle);
}

bx::Object* ParticleController::EmitParticle(const std::string& effectTemplate, bx::Vec3 position, float duration) {
    auto& templates = bx::Templates::Global();
    if (effectTemplate.empty() || !templates.Exists(effectTemplate)) return nullptr;
    auto made = templates.Instantiate(object()->world(), effectTemplate, position, bx::Quat{});
    if (!made) return nullptr;
    bx::Object* effect = made.value();
    effect->transform.SetLocalScale({1, 1, 1});
    // Expired effects leave empty references; they are dropped first so that only living ones
    // count toward the limit.
    _listPar.erase(std::remove_if(_listPar.begin(), _listPar.end(), [](const bx::Ref<bx::Object>& o) { return !o; }),
                   _listPar.end());
    // Makes room before adding: at a limit of 48 with 48 alive, the front one goes and the new one
    // is the 48th. A limit of 0 or less acts as 1.
    while (!_listPar.empty() && int(_listPar.size()) >= std::max(1, maxLiveEffects)) {
        if (bx::Object* oldest = _listPar.front().get()) object()->world().Destroy(oldest);
        _listPar.erase(_listPar.begin());
    }
    _listPar.emplace_back(effect);
    object()->world().Destroy(effect, duration);
    return effect;
}

void ParticleController::EmitSmokeParticle(bx::Vec3 position, float duration) {
    ++smokeEmitted;
    EmitParticle(smokeParticle, position, duration);
}

void ParticleController::EmitGearParticle(bx::Vec3 position, float duration) {
    ++gearsEmitted;
    EmitParticle(gearParticle, position, duration);
}

bx::Object* ParticleController::EmitBombParticle(bx::Object* parent, bx::Vec3 position, float duration) {
    // With a parent, the position is local to it and is converted to world space.
    bx::Vec3 at = parent ? parent->transform.TransformPoint(position) : position;
    return EmitParticle(bombParticle, at, duration);
}

bx::Object* ParticleController::EmitMeteorParticle(bx::Object* parent, bx::Vec3 position, float duration) {
    bx::Vec3 at = parent ? parent->transform.TransformPoint(position) : position;
    return EmitParticle(meteorParticle, at, duration);
}

void ParticleController::Clear() {
    for (auto& o : _listPar)
        if (bx::Object* effect = o.get()) object()->world().Destroy(effect);
    _listPar.clear();
}

}  // namespace brondix
