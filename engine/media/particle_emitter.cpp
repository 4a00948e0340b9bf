/*
 * Emits short-lived particles and draws them as one batch of textured quads. Play and each new
 * loop cycle start with a burst, Simulate ages and moves the particles and adds new ones at the
 * set rate, and Draw works out colour and size from each particle's age. Emission and ageing are
 * separate, so after Stop the living particles finish their lives.
 */
#include "engine/media/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/media/camera.h"
#include "engine/media/renderer_impl.h"

namespace bx {

void ParticleEmitter::Read(FieldReader& r) {
    r("rate", rate)("burst", burst)("duration", duration)("loop", loop)("playOnStart", playOnStart);
    r("maxParticles", maxParticles)("lifetime", lifetime)("speed", speed)("direction", direction)("spread", spread);
    r("gravity", gravity)("startSize", startSize)("endSizeFactor", endSizeFactor)("startColor", startColor);
    r("endColor", endColor)("spin", spin)("emitRadius", emitRadius)("worldSpace", worldSpace)("sprite", sprite);
    r("sortingLayer", sortingLayer)("sortingOrder", sortingOrder)("seed", seed);
}

void ParticleEmitter::Start() {
    if (playOnStart) Play();
}

// Restarts the timing but keeps living particles. The generator is seeded only once, so a second
// Play continues the random sequence instead of repeating it.
void ParticleEmitter::Play() {
    if (!_seeded) {
        _random.Seed(uint32_t(seed));
        _seeded = true;
    }
    _emitting = true;
    _elapsed = 0;
    _carry = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() { _emitting = false; }
void ParticleEmitter::Clear() { _particles.clear(); }

void ParticleEmitter::Emit(int count) {
    if (!_seeded) {
        _random.Seed(uint32_t(seed));
        _seeded = true;
    }
    // World-space particles store world positions and stay behind when the emitter moves; the
    // others are stored relative to it and transformed in Draw.
    Vec3 origin = worldSpace ? transform().position() : Vec3{};
    for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) {
        Particle p;
        // spread is centred on direction: 90 with a spread of 30 gives 75 to 105 degrees.
        float a = (direction + _random.Range(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
        float v = _random.Range(speed.x, speed.y);
        Vec3 dir{std::cos(a), std::sin(a), 0};
        if (worldSpace) dir = transform().TransformDirection(dir);
        Vec3 offset{_random.Range(-emitRadius.x, emitRadius.x), _random.Range(-emitRadius.y, emitRadius.y), 0};
        p.position = origin + offset;
        p.velocity = dir * v;
        p.age = 0;
        // The floor keeps the division by life in Draw away from zero.
        p.life = std::max(0.01f, _random.Range(lifetime.x, lifetime.y));
        p.size = _random.Range(startSize.x, startSize.y);
        p.rotation = spin.x != 0 || spin.y != 0 ? _random.Range(0.0f, 360.0f) : 0;
        p.spin = _random.Range(spin.x, spin.y);
        _particles.push_back(p);
    }
}

void ParticleEmitter::Update() { Simulate(GameTime().deltaTime); }

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    Vec3 g{gravity.x, gravity.y, 0};
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.life; }),
                     _particles.end());
    if (!_emitting) return;
    // Only the time left in the cycle emits: 0.25 s before the end, a step of 0.5 counts as 0.25.
    // At a rate of 10 and with nothing carried over, that makes 2.5 particles: 2 are emitted now
    // and 0.5 is carried on.
    float span = std::min(dt, std::max(0.0f, duration - _elapsed));
    _elapsed += dt;
    _carry += rate * span;
    int n = int(_carry);
    _carry -= float(n);
    Emit(n);
    if (_elapsed >= duration) {
        if (loop) {
            _elapsed = 0;
            Emit(burst);
        } else {
            _emitting = false;
        }
    }
}

void ParticleEmitter::Draw(Renderer& r, const Camera& cam) const {
    if (_particles.empty()) return;
    Texture tex = sprite.empty() ? r.WhiteDisc() : r.ScalableSprite(sprite, startSize.y * cam.PixelsPerUnit() * r.mapping().scale);
    std::vector<SDL_Vertex> verts;
    verts.reserve(_particles.size() * 6);
    const Transform& t = transform();
    for (const auto& p : _particles) {
        float k = Clamp01(p.age / p.life);
        Color c = Lerp(startColor, endColor, k);
        if (c.a <= 0) continue;
        float half = p.size * Lerp(1.0f, endSizeFactor, k) * 0.5f;
        Vec3 at = worldSpace ? p.position : t.TransformPoint(p.position);
        Vec2 centre = cam.WorldToCanvas(at);
        float hp = half * cam.PixelsPerUnit();
        // The half size is multiplied into the sine and cosine, so the corners need only sums.
        // Unrotated with hp = 4, cs is 4 and sn is 0, and each corner lies 4 pixels out on both
        // axes.
        float ra = p.rotation * kDeg2Rad, cs = std::cos(ra) * hp, sn = std::sin(ra) * hp;
        Vec2 corners[4] = {{centre.x - cs + sn, centre.y - sn - cs}, {centre.x + cs + sn, centre.y + sn - cs},
                           {centre.x + cs - sn, centre.y + sn + cs}, {centre.x - cs - sn, centre.y - sn + cs}};
        r.AddBatchQuad(verts, corners, {0, 0}, {1, 1}, c);
    }
    r.DrawBatch(tex, verts);
}

}  // namespace bx
