#pragma once
// Timed effects at a position: wheel dust and gear debris made from effect templates, and the
// fireworks of a new best score (kept as flags that a headless run and a test can read).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace bx {
class Object;
}

namespace brondix {

class ParticleController : public bx::Component {
public:
    // Effect templates; an empty name or a missing template only counts the request.
    std::string smokeParticle;
    std::string gearParticle;
    std::string bombParticle = "fx/bomb_blast";
    std::string meteorParticle = "fx/meteor_blast";
    // A fast wheel asks for dust every physics step: beyond this many live effects the oldest
    // goes first, so that a long ride never piles up objects.
    int maxLiveEffects = 48;

    void Read(bx::FieldReader& r) override;

    // An effect from `effectTemplate` at a world position, removed after `duration` seconds of
    // game time (or by Clear). Null when nothing was made.
    bx::Object* EmitParticle(const std::string& effectTemplate, bx::Vec3 position, float duration);
    virtual void EmitSmokeParticle(bx::Vec3 position, float duration);
    virtual void EmitGearParticle(bx::Vec3 position, float duration);
    // Blasts of a bomb and a meteor; callers pass no parent, so the position is a world position.
    bx::Object* EmitBombParticle(bx::Object* parent, bx::Vec3 position, float duration);
    bx::Object* EmitMeteorParticle(bx::Object* parent, bx::Vec3 position, float duration);

    virtual void StartInitFireWorks() { fireworks = true; ++fireworksStarted; }
    virtual void StopInitFireWorks() { fireworks = false; }
    // Removes every live effect at once.
    virtual void Clear();

    bool fireworks = false;
    int fireworksStarted = 0;
    int smokeEmitted = 0;
    int gearsEmitted = 0;

private:
    std::vector<bx::Ref<bx::Object>> _listPar;
};

}  // namespace brondix
