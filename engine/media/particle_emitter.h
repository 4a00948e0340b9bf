#pragma once
// A small particle system: emits at a rate and in a burst at start, each particle with a random
// life, speed, direction and spin, falling under gravity, its size and colour blended from start
// to end over its life. Particles live in world space (they stay behind when the emitter moves)
// or in the emitter's local space. Runs on game time with its own seeded random, so a run is
// repeatable.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace bx {

class Camera;
class Renderer;

class ParticleEmitter : public Component {
public:
    // Emission.
    float rate = 10;         // particles per second while emitting
    int burst = 0;           // particles at once when playing starts
    float duration = 1;      // seconds of emission
    bool loop = false;       // emits again after `duration`
    bool playOnStart = true;
    int maxParticles = 300;
    // Each particle.
    Vec2 lifetime{1, 1};     // min, max seconds
    Vec2 speed{1, 2};        // min, max world units per second
    float direction = 90;    // degrees, 0 = +x, 90 = up
    float spread = 360;      // full cone angle in degrees
    Vec2 gravity{0, 0};      // world units per second squared
    Vec2 startSize{0.2f, 0.2f};  // min, max world units
    float endSizeFactor = 1;     // size at death relative to the start size
    Color startColor = Color::White();
    Color endColor = Color::White();
    Vec2 spin{0, 0};         // min, max degrees per second
    Vec2 emitRadius{0, 0};   // half extents of the emission box around the emitter
    bool worldSpace = true;
    std::string sprite;      // empty: a soft disc
    int sortingLayer = 0;
    int sortingOrder = 0;
    int seed = 1;

    void Read(FieldReader& r) override;
    void Start() override;
    void Update() override;

    void Play();
    void Stop();   // no new particles; live ones finish
    void Clear();  // removes live particles
    void Emit(int count);
    bool emitting() const { return _emitting; }
    size_t particleCount() const { return _particles.size(); }
    // Emitting or still has particles.
    bool IsAlive() const { return _emitting || !_particles.empty(); }

    // Advances by `dt` seconds (Update does this with the frame's game time).
    void Simulate(float dt);
    void Draw(Renderer& r, const Camera& cam) const;

    struct Particle {
        Vec3 position;  // world or local, by `worldSpace`
        Vec3 velocity;
        float age, life, size, rotation, spin;
    };
    const std::vector<Particle>& particles() const { return _particles; }

private:
    std::vector<Particle> _particles;
    Random _random{1};
    bool _seeded = false;
    bool _emitting = false;
    float _elapsed = 0, _carry = 0;
};

}  // namespace bx
