#include "game/level/coin_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/media/camera.h"
#include "engine/physics/collider.h"
#include "game/level/level_host.h"
#include "game/ragdoll/stickman_part.h"
#include "game/vehicle/vehicle.h"

namespace brondix {

LevelHost& CoinMap::host() const { return _host ? *_host : IdleLevelHost(); }

bool CoinMap::Qualifies(const bx::Collider& other) {
    const bx::Object* o = other.object();
    if (!o) return false;
    if (o->GetComponent<StickmanPart>() || o->GetComponent<VehiclePart>()) return true;
    const bx::Object* parent = o->parent();
    return parent && parent->GetComponent<VehiclePart>();
}

void CoinMap::Update() {
    bx::Engine& e = object()->world().engine();
    bx::Object* sprite = object()->Child(0);
    if (!e.drawing || !sprite) return;
    // The coin seen edge-on keeps a sliver, so it never vanishes mid-turn.
    float phase = float(e.time.time) * SPIN_TURNS * 2.0f * 3.14159265f;
    float width = std::max(0.12f, std::fabs(std::cos(phase)));
    bx::Vec3 s = sprite->transform.localScale();
    sprite->transform.SetLocalScale({width, s.y, s.z});
}

void CoinMap::OnTriggerEnter(bx::Collider& other) {
    // Two segments may enter in the same step; the coin is taken once.
    if (_taken || !Qualifies(other)) return;
    _taken = true;
    bx::Vec3 at = object()->transform.position();
    // The canvas has its origin at the screen centre: its position is the offset from it.
    bx::Vec3 spawnPosition{};
    if (bx::Camera* cam = bx::Camera::Main()) {
        bx::Vec2 c = cam->WorldToCanvas(at);
        spawnPosition = {c.x, c.y, 0};
    }
    host().ShowCoinEatOnMap(spawnPosition);
    object()->world().Destroy(object());
}

}  // namespace brondix
