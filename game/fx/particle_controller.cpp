#include "game/fx/particle_controller.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/media/camera.h"
#include "engine/media/particle_emitter.h"
#include "game/progress/game_config.h"

namespace brondix {

namespace {
constexpr float kBurstEvery = 0.2f;
constexpr float kFireworksFor = 30;
constexpr float kBurstLife = 1.5f;
// The outer ring of a burst takes one of these (gold stays the coins' colour).
const bx::Color kRingColors[] = {bx::Color::Rgba8(255, 77, 109), bx::Color::Rgba8(77, 210, 255),
                                 bx::Color::Rgba8(155, 107, 255), bx::Color::Rgba8(124, 255, 107),
                                 bx::Color::Rgba8(255, 159, 28)};

bx::Object* FindChild(bx::Object* o, const char* name) {
    for (size_t i = 0; i < o->childCount(); ++i)
        if (o->Child(i)->name == name) return o->Child(i);
    return nullptr;
}
}  // namespace

void ParticleController::Read(bx::FieldReader& r) {
    r("smokeParticle", smokeParticle)("gearParticle", gearParticle)("bombParticle", bombParticle);
    r("meteorParticle", meteorParticle)("fireWorks", fireWorks)("bloodTearParticle", bloodTearParticle);
    r("bloodTrailParticle", bloodTrailParticle)("bloodTearTime", bloodTearTime)("bloodTrailTime", bloodTrailTime);
    r("maxLiveEffects", maxLiveEffects);
}

void ParticleController::OnCreate() {
    BindMethod("EmitFireWorksParticle", [this] { EmitFireWorksParticle(); });
    BindMethod("StopInitFireWorks", [this] { StopInitFireWorks(); });
}

void ParticleController::Prune() {
    _listPar.erase(std::remove_if(_listPar.begin(), _listPar.end(), [](const Live& l) { return !l.object; }),
                   _listPar.end());
}

void ParticleController::Forget(bx::Object* effect) {
    _listPar.erase(std::remove_if(_listPar.begin(), _listPar.end(),
                                  [effect](const Live& l) { return !l.object || l.object.get() == effect; }),
                   _listPar.end());
}

bx::Object* ParticleController::EmitParticle(const std::string& effectTemplate, bx::Object* parent, bx::Vec3 position,
                                             float duration) {
    if (effectTemplate.empty() || !bx::engine().drawing) return nullptr;
    // A missing or damaged template is said once; the game plays on without that effect.
    if (_unusable.count(effectTemplate)) return nullptr;
    auto& templates = bx::Templates::Global();
    if (!templates.Exists(effectTemplate)) {
        bx::Log().warn("effect template \"{}\" is missing: that effect is not shown", effectTemplate);
        _unusable.insert(effectTemplate);
        return nullptr;
    }
    bx::World& world = object()->world();
    auto made = templates.Instantiate(world, effectTemplate, position, bx::Quat{}, parent);
    if (!made) {  // the template loader has said why
        _unusable.insert(effectTemplate);
        return nullptr;
    }
    bx::Object* effect = made.value();
    effect->transform.SetLocalPosition(position);
    effect->transform.SetLocalScale({1, 1, 1});
    // Each effect its own scatter: one seed for all would repeat the same pattern everywhere.
    for (auto* e : effect->GetComponentsInChildren<bx::ParticleEmitter>(true)) e->seed = _random.Range(1, 1 << 30);

    Prune();
    long same = std::count_if(_listPar.begin(), _listPar.end(), [&](const Live& l) { return l.kind == effectTemplate; });
    for (auto it = _listPar.begin(); same >= std::max(1, maxLiveEffects) && it != _listPar.end();) {
        if (it->kind != effectTemplate) {
            ++it;
            continue;
        }
        if (bx::Object* oldest = it->object.get()) world.Destroy(oldest);
        it = _listPar.erase(it);
        --same;
    }
    _listPar.push_back({bx::Ref<bx::Object>(effect), effectTemplate});
    StartRoutine(RemoveAfter(bx::Ref<bx::Object>(effect), duration));
    return effect;
}

bx::Routine ParticleController::RemoveAfter(bx::Ref<bx::Object> effect, float duration) {
    co_await bx::WaitSeconds(duration);
    // Cleared or pushed out meanwhile: already gone.
    if (bx::Object* o = effect.get()) {
        Forget(o);
        object()->world().Destroy(o);
    }
}

bx::Object* ParticleController::EmitSmokeParticle(bx::Object* parent, bx::Vec3 position, float duration) {
    return EmitParticle(smokeParticle, parent, position, duration);
}

bx::Object* ParticleController::EmitGearParticle(bx::Object* parent, bx::Vec3 position, float duration) {
    return EmitParticle(gearParticle, parent, position, duration);
}

bx::Object* ParticleController::EmitBombParticle(bx::Object* parent, bx::Vec3 position, float duration) {
    return EmitParticle(bombParticle, parent, position, duration);
}

bx::Object* ParticleController::EmitMeteorParticle(bx::Object* parent, bx::Vec3 position, float duration) {
    return EmitParticle(meteorParticle, parent, position, duration);
}

bx::Object* ParticleController::EmitBloodTearParticle(bx::Object* parent, bx::Vec3 position) {
    // On the torn segment, so the blood follows the limb it pours from.
    bx::Vec3 at = parent ? parent->transform.InverseTransformPoint(position) : position;
    return EmitParticle(bloodTearParticle, parent, at, bloodTearTime);
}

bx::Object* ParticleController::EmitBloodTrailParticle(bx::Object* parent, bx::Vec3 localPosition) {
    return EmitParticle(bloodTrailParticle, parent, localPosition, bloodTrailTime);
}

void ParticleController::Clear() {
    for (Live& l : _listPar)
        if (bx::Object* effect = l.object.get()) object()->world().Destroy(effect);
    _listPar.clear();
}

size_t ParticleController::liveEffects() const {
    return size_t(std::count_if(_listPar.begin(), _listPar.end(), [](const Live& l) { return bool(l.object); }));
}

void ParticleController::StartInitFireWorks() {
    ++fireworksStarted;
    CancelInvoke("EmitFireWorksParticle");
    EmitFireWorksParticle();
    InvokeRepeating("EmitFireWorksParticle", kBurstEvery, kBurstEvery);
    Invoke("StopInitFireWorks", kFireworksFor);
}

void ParticleController::StopInitFireWorks() { CancelInvoke(); }

bool ParticleController::fireworksRunning() const { return IsInvoking("EmitFireWorksParticle"); }

void ParticleController::EmitFireWorksParticle() {
    ++fireworkBursts;
    if (!bx::engine().drawing) return;
    bx::Camera* cam = bx::Camera::Main();
    bx::Vec3 c = cam ? cam->transform().position() : bx::Vec3{};
    int a = _random.Range(-10, 10), b = _random.Range(-5, 5);
    float scale = _random.Range(0.75f, 1.0f);
    bx::Object* burst = EmitParticle(fireWorks, nullptr, {c.x + float(a), c.y + float(b), 0}, kBurstLife);
    if (!burst) return;
    burst->transform.SetLocalScale({scale, scale, scale});
    if (bx::Object* ring = FindChild(burst, "Ring"))
        if (auto* e = ring->GetComponent<bx::ParticleEmitter>()) {
            e->startColor = kRingColors[size_t(_random.Range(0, int(std::size(kRingColors))))];
            e->endColor = {e->startColor.r, e->startColor.g, e->startColor.b, 0};
        }
    bool sound = !GameConfig::instance || GameConfig::instance->sound;
    if (!sound)
        for (auto* s : burst->GetComponentsInChildren<bx::AudioSource>(true)) s->SetMute(true);
}

}  // namespace brondix
