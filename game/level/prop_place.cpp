/*
 * A tap on the place asks the host for the prop list, and PlaceProp puts an instance of the named
 * template here. The standing prop is held in two places, currentProp and the host's placed-props
 * list at index orderInMap, and PlaceProp and RemoveCurrentProp change both together. The host is
 * reached through the map, so SetMap has to come before calls that should reach the real level.
 */
#include "game/level/prop_place.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/media/camera.h"
#include "engine/media/input.h"
#include "engine/media/widget.h"
#include "game/level/level_host.h"
#include "game/level/map.h"
#include "game/level/props.h"

namespace brondix {

void PropPlace::Read(bx::FieldReader& r) {
    r("currentProp", currentProp)("orderInMap", orderInMap)("tapSize", tapSize);
    r.Require("tapSize", tapSize.x > 0 && tapSize.y > 0, "both half extents must be above 0");
}

void PropPlace::OnCreate() { BindMethod("ShowPropList", [this] { ShowPropList(); }); }

// Without a map, or once it is gone, calls go to the idle host, so callers need no null check.
LevelHost& PropPlace::host() const { return _map ? _map->host() : IdleLevelHost(); }

void PropPlace::SetMap(Map* map) { _map = bx::Ref<Map>(map); }

bool PropPlace::InTapArea(bx::Vec3 world) const {
    bx::Vec3 at = object()->transform.position();
    // The edges count as inside and z is ignored: with the default tapSize, a place at x 10 takes
    // taps from x 8 to 12.
    return std::abs(world.x - at.x) <= tapSize.x && std::abs(world.y - at.y) <= tapSize.y;
}

void PropPlace::Update() {
    // A tap is a press and a release both inside the area, so a drag across it opens nothing.
    const bx::Input& in = bx::CurrentInput();
    if (!in.pointerReleased()) return;
    bx::Camera* cam = bx::Camera::Main();
    if (!cam) return;
    if (!InTapArea(cam->CanvasToWorld(in.pressedAt())) || !InTapArea(cam->CanvasToWorld(in.pointer()))) return;
    // A tap on the interface over the place (the prop list, the done button) is the interface's.
    if (bx::HitTest(object()->world(), in.pressedAt())) return;
    ShowPropList();
}

void PropPlace::PlaceProp(const std::string& prop) {
    // The old prop goes first, so an empty name or a template that fails to load leaves the place
    // empty.
    RemoveCurrentProp();
    if (prop.empty()) return;
    auto made = bx::Templates::Global().Instantiate(object()->world(), prop, object()->transform.position(),
                                                    bx::Quat{});
    if (!made) return;  // logged by the template loader; the place stays empty
    bx::Object* instance = made.value();
    Props* props = instance->GetComponent<Props>();
    if (!props) {
        bx::Log().warn("prop template \"{}\" carries no Props on its root; the place stays empty", prop);
        instance->world().Destroy(instance);
        return;
    }
    currentProp.Set(props);
    if (auto* list = host().listPlacedProps()) {
        if (orderInMap >= 0) {
            // The list grows to reach this index: order 3 in a list of one entry makes it four
            // long, with empty references between. A negative order is not recorded at all.
            if (size_t(orderInMap) >= list->size()) list->resize(size_t(orderInMap) + 1);
            (*list)[size_t(orderInMap)] = bx::Ref<Props>(props);
        }
    }
}

void PropPlace::RemoveCurrentProp() {
    if (Props* prop = currentProp.get()) prop->object()->world().Destroy(prop->object());
    currentProp.Set(nullptr);
    // The entry is emptied but not erased, which keeps the other places' indices valid.
    if (auto* list = host().listPlacedProps())
        if (orderInMap >= 0 && size_t(orderInMap) < list->size()) (*list)[size_t(orderInMap)] = {};
}

void PropPlace::ResetProp() {
    Props* prop = currentProp.get();
    if (!prop) return;
    // The id is read before the removal, because the prop that holds it is destroyed there.
    int id = prop->propID;
    RemoveCurrentProp();
    host().PlaceProp(id, *this);
}

void PropPlace::ShowPropList() { host().ShowPropList(*this); }

void PropPlace::Show() { object()->SetActive(true); }

void PropPlace::Hide() { object()->SetActive(false); }

}  // namespace brondix
