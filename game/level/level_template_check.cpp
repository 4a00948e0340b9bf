/*
 * Inspects object trees against rules the level code relies on and appends a message for each one
 * broken, leaving the tree unchanged. Each check first looks for its component on the root and
 * stops there if it is missing; past that point it carries on after an error, so one run can
 * report several. The helpers walk the tree and spell out where in it the error lies.
 */
#include "game/level/level_template_check.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/common/catalogue_ids.h"
#include "game/level/bricks.h"
#include "game/level/coin_map.h"
#include "game/level/map.h"
#include "game/level/prop_place.h"
#include "game/level/props.h"

namespace brondix {

namespace {

// The position counts all components of the object, not just those of type T: a Props that is
// third on the root gives /components/2(Props). Without a match the object's own path comes back.
template <class T>
std::string ComponentPath(const bx::Object* o, const std::string& at, const char* type) {
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (dynamic_cast<T*>(comps[i].get())) return fmt::format("{}/components/{}({})", at, i, type);
    return at;
}

// The JSON path of an object below the root, by child positions.
std::string NodePath(const bx::Object* o, const bx::Object* root) {
    std::string path;
    // Built from the leaf upwards, each step put in front: the second child of the root's first
    // child gives /children/0/children/1, and the root itself an empty path.
    for (; o && o != root; o = o->parent()) path = fmt::format("/children/{}", o->SiblingIndex()) + path;
    return path;
}

// Parent before children, in child order; the function also receives the starting object.
template <class Fn>
void Visit(bx::Object* o, const Fn& fn) {
    fn(o);
    for (size_t i = 0; i < o->childCount(); ++i) Visit(o->Child(i), fn);
}

constexpr size_t kCoinPlacers = 5;  // a draw may ask for five coins on five distinct placers

}  // namespace

void CheckPropTemplate(bx::Object* root, const std::string& file, int id, std::vector<std::string>& errors) {
    auto* props = root->GetComponent<Props>();
    if (!props) {
        errors.push_back(file + ": the root carries no Props (the prop's catalogue id)");
        return;
    }
    if (props->propID != id)
        errors.push_back(fmt::format("{}:{}/propID: {} in the file of prop {}", file,
                                     ComponentPath<Props>(root, "", "Props"), props->propID, id));
    bool solid = false;
    Visit(root, [&](bx::Object* o) {
        // One solid collider anywhere in the tree is enough, unlike a coin's trigger, which has to
        // be on the root.
        for (auto* c : o->GetComponents<bx::Collider>()) solid = solid || !c->isTrigger();
        if (o != root && o->GetComponent<Props>())
            errors.push_back(fmt::format("{}:{}: only the root of a prop carries Props", file, NodePath(o, root)));
        if (auto* brick = o->GetComponent<Bricks>(); brick && brick->brickSound.path.empty())
            errors.push_back(fmt::format("{}:{}/brickSound: a brick needs its sound (a RandomAudio)", file,
                                         ComponentPath<Bricks>(o, NodePath(o, root), "Bricks")));
    });
    if (!solid) errors.push_back(file + ": a prop needs a collider that is not a trigger");
}

void CheckCoinTemplate(bx::Object* root, const std::string& file, std::vector<std::string>& errors) {
    if (!root->GetComponent<CoinMap>()) {
        errors.push_back(file + ": the root carries no CoinMap");
        return;
    }
    bool trigger = false;
    for (auto* c : root->GetComponents<bx::Collider>()) trigger = trigger || c->isTrigger();
    if (!trigger) errors.push_back(file + ": a coin needs a trigger collider on its root (its pick-up volume)");
}

void CheckMapTemplate(bx::Object* root, const std::string& file, int id,
                      const std::function<void(const std::string&, const std::string&)>& checkCoin,
                      std::vector<std::string>& errors) {
    auto* map = root->GetComponent<Map>();
    if (!map) return;  // a level without prop places or coins
    const std::string at = file + ":" + ComponentPath<Map>(root, "", "Map");
    if (map->MapID != id) errors.push_back(fmt::format("{}/MapID: {} in the file of level {}", at, map->MapID, id));
    if (!map->groupPlacer)
        errors.push_back(fmt::format("{}/groupPlacer: the level needs its coin placers (a child whose children "
                                     "they are)",
                                     at));
    else if (map->groupPlacer->childCount() < kCoinPlacers)
        errors.push_back(fmt::format("{}/groupPlacer: {} coin placer(s); a level needs at least {}", at,
                                     map->groupPlacer->childCount(), kCoinPlacers));
    // The coin itself is checked only when it is named and a checker was passed; an empty function
    // skips that step.
    if (map->coinTemplate.empty())
        errors.push_back(at + "/coinTemplate: the level needs a coin template");
    else if (checkCoin)
        checkCoin(map->coinTemplate, at + "/coinTemplate");
    Visit(root, [&](bx::Object* o) {
        if (!o->GetComponent<PropPlace>()) return;
        const std::string where = file + ":" + NodePath(o, root);
        // Map::ShowMap looks for places among the direct children alone. A place on the root
        // itself breaks the rule too, as the root's parent is not the root.
        if (o->parent() != root)
            errors.push_back(where + ": a prop place is a direct child of the level's root (deeper ones are never "
                                     "shown)");
    });
}

}  // namespace brondix
