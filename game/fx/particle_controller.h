#pragma once
// Timed effects at a position (dust, gear debris, blasts, blood) made from effect templates, and
// the fireworks of a new best score. Effects are only looks: a run that draws nothing (headless)
// makes no effect objects, and every draw here comes from the controller's own generator, so the
// game's seeded draws are the same with or without them.
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace bx {
class Object;
}

namespace brondix {

class ParticleController : public bx::Component {
public:
    // Effect templates; an empty name or a missing template makes nothing.
    std::string smokeParticle = "fx/smoke";
    std::string gearParticle = "fx/gears";
    std::string bombParticle = "fx/bomb_blast";
    std::string meteorParticle = "fx/meteor_blast";
    std::string fireWorks = "fx/fireworks";
    std::string bloodTearParticle = "fx/blood_tear";
    std::string bloodTrailParticle = "fx/blood_trail";
    // Seconds a blood request lives.
    float bloodTearTime = 3;
    float bloodTrailTime = 4;
    // A fast wheel asks for dust every physics step, each puff living 7 s: beyond this many live
    // effects of one template the oldest goes first (its particles died long before).
    int maxLiveEffects = 64;

    void Read(bx::FieldReader& r) override;
    void OnCreate() override;

    // An effect from `effectTemplate`, child of `parent` (none: `position` is a world position) at
    // the local `position`, removed after `duration` seconds of game time or by Clear. Null when
    // nothing was made.
    bx::Object* EmitParticle(const std::string& effectTemplate, bx::Object* parent, bx::Vec3 position, float duration);
    bx::Object* EmitSmokeParticle(bx::Object* parent, bx::Vec3 position, float duration);
    bx::Object* EmitGearParticle(bx::Object* parent, bx::Vec3 position, float duration);
    bx::Object* EmitBombParticle(bx::Object* parent, bx::Vec3 position, float duration);
    bx::Object* EmitMeteorParticle(bx::Object* parent, bx::Vec3 position, float duration);
    // Blood where a limb tore off, following the torn segment, and a trail from a point of one.
    bx::Object* EmitBloodTearParticle(bx::Object* parent, bx::Vec3 position);
    bx::Object* EmitBloodTrailParticle(bx::Object* parent, bx::Vec3 localPosition);

    // Removes every live effect at once; their pending removals then do nothing.
    void Clear();
    // A burst at once and every 0.2 s for 30 s. A second start restarts the bursts but keeps the
    // first start's end.
    void StartInitFireWorks();
    // Ends the bursts and the pending end (bursts already shown finish their 1.5 s).
    void StopInitFireWorks();
    void EmitFireWorksParticle();
    bool fireworksRunning() const;

    size_t liveEffects() const;
    // Fireworks starts and bursts so far (the end panel's tests read them).
    int fireworksStarted = 0;
    int fireworkBursts = 0;

private:
    struct Live {
        bx::Ref<bx::Object> object;
        std::string kind;
    };
    bx::Routine RemoveAfter(bx::Ref<bx::Object> effect, float duration);
    void Forget(bx::Object* effect);
    void Prune();

    std::vector<Live> _listPar;
    std::set<std::string> _unusable;
    bx::Random _random{3};
};

}  // namespace brondix
