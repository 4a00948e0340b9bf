/*
 * Fires a fixed pack of arrows in sequence and puts them back on activation. OnCreate gathers the
 * arrows and records their local poses, which OnEnable restores, so it has to run first. The
 * enabled state of the launcher's own collider serves as the armed flag: OnEnable sets it, and
 * OnTriggerEnter clears it before starting Fire.
 */
#include "game/level/arrows_launcher.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/level/arrow.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

void ArrowsLauncher::Read(bx::FieldReader& r) {
    Props::Read(r);
    r("_pack", pack)("_arrowsDelay", _arrowsDelay);
    r.Require("_arrowsDelay", _arrowsDelay >= 0, "must not be negative");
}

void ArrowsLauncher::OnCreate() {
    _pack.clear();
    if (pack.empty()) {
        for (size_t i = 0; i < object()->childCount(); ++i)
            if (auto* a = object()->Child(i)->GetComponent<Arrow>()) _pack.emplace_back(a);
    } else {
        for (const std::string& path : pack) {
            bx::Object* o = object()->Find(path);
            Arrow* a = o ? o->GetComponent<Arrow>() : nullptr;
            if (!a) {
                bx::Log().warn("arrow launcher \"{}\": no arrow at \"{}\"; the pack goes without it", object()->name, path);
                continue;
            }
            _pack.emplace_back(a);
        }
    }
    _packPos.clear();
    _packRot.clear();
    // Entry i of both pose lists belongs to _pack[i]. A path without an arrow was left out of
    // _pack as well, so the three stay in step.
    for (auto& ref : _pack) {
        _packPos.push_back(ref->transform().localPosition());
        _packRot.push_back(ref->transform().localEulerAngles());
    }
}

void ArrowsLauncher::Start() {
    if (auto* c = GetComponent<bx::Collider>()) c->SetTrigger(true);
}

void ArrowsLauncher::OnEnable() {
    for (size_t i = 0; i < _pack.size(); ++i) {
        Arrow* a = _pack[i].get();
        if (!a) continue;
        bx::Object* o = a->object();
        // The arrow is moved and made ready while inactive, so it returns to play already in place
        // and as a trigger.
        o->SetActive(false);
        o->transform.SetLocalPosition(_packPos[i]);
        o->transform.SetLocalEulerAngles(_packRot[i]);
        // A stuck arrow comes back ready, not hanging from the turret by its own weight.
        a->Ready();
        o->SetActive(true);
    }
    if (auto* c = GetComponent<bx::Collider>()) c->SetEnabled(true);
}

bool ArrowsLauncher::armed() const {
    auto* c = GetComponent<bx::Collider>();
    return c && c->enabled();
}

void ArrowsLauncher::OnTriggerEnter(bx::Collider& other) {
    if (!other.object() || !other.object()->GetComponent<StickmanPart>()) return;
    auto* c = GetComponent<bx::Collider>();
    if (!c || !c->enabled()) return;
    // Cleared before the routine starts, so that further segments of the same ragdoll don't begin
    // a second volley.
    c->SetEnabled(false);
    StartRoutine(Fire());
}

bx::Routine ArrowsLauncher::Fire() {
    for (size_t i = 0; i < _pack.size(); ++i) {
        if (Arrow* a = _pack[i].get()) a->Shoot();
        // With a delay of 0.25 s the third arrow leaves about 0.5 s after the first. An arrow that
        // no longer exists still takes up its turn.
        co_await bx::WaitSeconds(_arrowsDelay);
    }
}

}  // namespace brondix
