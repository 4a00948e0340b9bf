/*
 * Fires a timed series of arrows made from a template when a collider enters the trigger volume.
 * OnTriggerEnter tests the _canRain flag and the level's state, empties _launchedArrow and starts
 * Shower, which adds its arrows to that list one by one. OnDisable destroys what the list still
 * holds, so arrows of a shower before the last are no longer its concern.
 */
#include "game/level/arrow_shower_launcher.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/level/arrow.h"
#include "game/ragdoll/stickman_part.h"
#include "game/vehicle/vehicle.h"

namespace brondix {

void ArrowShowerLauncher::Read(bx::FieldReader& r) {
    r("_canRain", _canRain)("ArrowTemplate", ArrowTemplate)("_arrowCount", _arrowCount);
    r.Require("_arrowCount", _arrowCount >= 0, "must not be negative");
}

void ArrowShowerLauncher::OnEnable() { _canRain = true; }

void ArrowShowerLauncher::OnDisable() {
    _canRain = false;
    ClearArrows();
}

bool ArrowShowerLauncher::SetsOff(const bx::Collider& other) {
    const bx::Object* o = other.object();
    if (!o) return false;
    if (o->GetComponent<StickmanPart>() || o->GetComponent<VehiclePart>()) return true;
    const bx::Object* parent = o->parent();
    return parent && parent->GetComponent<VehiclePart>();
}

void ArrowShowerLauncher::OnTriggerEnter(bx::Collider& other) {
    if (!_canRain || !host().CheckState(GameState::State::SIMULATING)) return;
    // The list is let go of, not destroyed: the arrows of an earlier shower stay where they stuck.
    _launchedArrow.clear();
    if (SetsOff(other)) {
        // A shower still under way would go on adding its arrows to the list just emptied.
        StopAllRoutines();
        StartRoutine(Shower());
    }
    _canRain = false;
}

bx::Routine ArrowShowerLauncher::Shower() {
    bx::Random& random = object()->world().engine().random;
    // The count is a float, so a fraction rounds up: 15 gives 15 arrows, 2.5 gives 3 and 0 gives
    // none.
    for (int i = 0; float(i) < _arrowCount; ++i) {
        auto made = bx::Templates::Global().Instantiate(object()->world(), ArrowTemplate, object());
        Arrow* arrow = made ? made.value()->GetComponent<Arrow>() : nullptr;
        if (!arrow) {
            // Logged by the loader, or a template without an arrow: the shower stops here.
            if (made) {
                bx::Log().warn("arrow shower: template \"{}\" carries no Arrow on its root", ArrowTemplate);
                object()->world().Destroy(made.value());
            }
            co_return;
        }
        int a = random.Range(-3, 3);
        int b = random.Range(-10, 10);
        bx::Transform& t = arrow->object()->transform;
        // The pose must be set before Shoot, which records the current position as the start of
        // the flight; the arrow later takes its direction from that point.
        t.SetLocalPosition({float(a), float(b), 0});
        t.SetLocalRotation(bx::Quat{});
        t.SetLocalScale({1, 1, 1});
        // Also needed before Shoot, which asks the host for the sound setting.
        arrow->SetHost(&host());
        arrow->Shoot();
        _launchedArrow.emplace_back(arrow);
        co_await bx::WaitSeconds(ARROW_DELAY);
    }
}

void ArrowShowerLauncher::ClearArrows() {
    for (auto& ref : _launchedArrow)
        if (Arrow* a = ref.get()) object()->world().Destroy(a->object());
    _launchedArrow.clear();
}

}  // namespace brondix
