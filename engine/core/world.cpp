/*
 * Keeps the object tree, owned through the root list and each object's child list, and calls into
 * its components phase by phase. Destroy only marks and queues; FlushDestroyed later runs the
 * handlers and frees the memory, so raw pointers survive the phase in which they were destroyed.
 * Components also sit in flat lists, where removal leaves a null hole and packing comes later, so
 * index loops stay valid while handlers run. RunStarts must come before the hook calls, because
 * CallHook skips components that have not started. A scene load waits by name until
 * ApplySceneLoad.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace bx {

World::World(Engine& engine) : _engine(engine) {}

World::~World() { Clear(); }

Object* World::Create(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object* raw = o.get();
    // Marks the object as part of an open build; EndBuild clears the mark once the tree is
    // complete.
    raw->_building = _building > 0;
    if (parent) {
        raw->_parent = parent;
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(o));
    } else {
        _roots.push_back(std::move(o));
    }
    return raw;
}

void World::EndBuild(const std::vector<Object*>& roots) {
    // Builds nest: at depth 2 the inner call only lowers it to 1 and returns, and the outer call
    // reaches 0 and prepares the roots it was given.
    if (_building > 0) --_building;
    if (roots.empty() || _building > 0) return;
    // The whole tree exists now: creation handlers first, then enable handlers, depth-first.
    std::vector<Ref<Component>> all;
    // Works from the top down, since a child's state in the hierarchy needs its parent's finished
    // one. Components are gathered as Refs because a creation handler may remove some before their
    // turn.
    std::function<void(Object*, bool)> prepare = [&](Object* o, bool parentActive) {
        o->_building = false;
        o->_activeInHierarchy = parentActive && o->_activeSelf;
        for (auto& c : o->_components) all.emplace_back(c.get());
        for (auto& ch : o->_children) prepare(ch.get(), o->_activeInHierarchy);
    };
    for (Object* root : roots) prepare(root, root->_parent ? root->_parent->_activeInHierarchy : true);
    for (auto& r : all) {
        Component* c = r.get();
        if (c && !c->_created && !c->_destroyed && c->_object->activeInHierarchy()) {
            c->_created = true;
            c->OnCreate();
        }
    }
    for (auto& r : all)
        if (Component* c = r.get()) c->RefreshLive();
}

void World::Register(Component* c) {
    c->_slot = _components.size();
    _components.push_back(c);
    // Every component joins all three hook lists at first; CallHook drops it from those it does
    // not need. The stored slots let Unregister find it without a search.
    for (int h = 0; h < kHooks; ++h) {
        c->_hookSlot[h] = _hooks[h].items.size();
        _hooks[h].items.push_back(c);
    }
}

void World::Unregister(Component* c) {
    if (c->_slot < _components.size() && _components[c->_slot] == c) {
        _components[c->_slot] = nullptr;
        ++_freeSlots;
    }
    for (int h = 0; h < kHooks; ++h) {
        HookList& list = _hooks[h];
        // A component that CallHook dropped keeps its old slot number, which after packing may
        // belong to another. Comparing the pointer protects that other entry and counts each hole
        // once.
        if (c->_hookSlot[h] < list.items.size() && list.items[c->_hookSlot[h]] == c) {
            list.items[c->_hookSlot[h]] = nullptr;
            ++list.holes;
        }
    }
}

void World::MarkDying(Object* o) {
    o->_destroyed = true;
    for (auto& c : o->_components) c->_destroyed = true;
    for (auto& ch : o->_children) MarkDying(ch.get());
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->_destroyed) return;
    if (delay > 0) {
        // The key is an absolute game time: a delay of 2.5 at time 10 is stored under 12.5. The
        // object is not marked yet, so it lives on normally until then.
        _delayedDestroys.emplace(_engine.time.time + delay, Ref<Object>(object));
        return;
    }
    // Handlers run at removal; until then nothing new is called on it.
    MarkDying(object);
    _destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    component->_destroyed = true;
    _destroyComponents.emplace_back(component);
}

void World::RunDelayedDestroys(double gameTime) {
    while (!_delayedDestroys.empty() && _delayedDestroys.begin()->first <= gameTime) {
        // The Ref is copied out before the erase frees its entry. It is empty if the object went
        // away earlier by another route.
        Ref<Object> o = _delayedDestroys.begin()->second;
        _delayedDestroys.erase(_delayedDestroys.begin());
        if (o) Destroy(o.get());
    }
}

void World::RunRemovalHandlers(Component* c) {
    c->_destroyed = true;
    if (c->_live) {
        // Cleared before the call, so that OnDisable cannot be entered again through this flag.
        c->_live = false;
        c->OnDisable();
    }
    if (c->_created) c->OnDestroy();
    // Stopped after both handlers, so routines and invokes that the handlers themselves start for
    // this component end too.
    _engine.routines.StopAll(c);
    _engine.invokes.Cancel(c);
}

// Runs the disable and destroy handlers of a subtree, then cancels whatever still runs for it.
void World::TearDown(Object* o) {
    // A snapshot of the subtree, parents before children, because handlers may change the child
    // lists during the walk.
    std::vector<Ref<Object>> nodes;
    std::function<void(Object*)> collect = [&](Object* n) {
        nodes.emplace_back(n);
        for (auto& ch : n->_children) collect(ch.get());
    };
    collect(o);
    for (auto& ref : nodes) {
        Object* n = ref.get();
        if (!n) continue;
        n->_destroyed = true;
        // Goes by index and rereads the size, since a handler may add a component and move the
        // vector's storage.
        for (size_t i = 0; i < n->_components.size(); ++i) RunRemovalHandlers(n->_components[i].get());
        _engine.tweens.Stop(n);
    }
}

// Hands ownership to the caller instead of destroying in place, so the object is already out of
// the root list when its destructor runs.
void World::RemoveRoot(Object* o, std::unique_ptr<Object>& out) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == o; });
    if (it == _roots.end()) return;
    out = std::move(*it);
    _roots.erase(it);
}

// Each round takes both queues into locals, so what handlers destroy lands in fresh queues for the
// next round. After 64 rounds the rest stays queued for a later call.
void World::FlushDestroyed() {
    // Handlers may destroy more; loop until nothing is left.
    for (int guard = 0; guard < 64 && (!_destroyQueue.empty() || !_destroyComponents.empty()); ++guard) {
        auto comps = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            RunRemovalHandlers(c);
            Object* o = c->_object;
            auto& list = o->_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objs = std::move(_destroyQueue);
        _destroyQueue.clear();
        // All handlers of the batch run before the loop below frees its objects, so one dying
        // object can still reach another from its handlers.
        for (auto& ref : objs) {
            if (!ref) continue;
            TearDown(ref.get());
        }
        for (auto& ref : objs) {
            Object* o = ref.get();
            if (!o) continue;
            // The kept list holds raw pointers, so the entry must go before the object does.
            _kept.erase(std::remove(_kept.begin(), _kept.end(), o), _kept.end());
            std::unique_ptr<Object> owned;
            if (o->_parent) {
                auto& siblings = o->_parent->_children;
                auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == o; });
                if (it != siblings.end()) {
                    owned = std::move(*it);
                    siblings.erase(it);
                }
            } else {
                RemoveRoot(o, owned);
            }
        }
    }
    // Packs only when over half the slots are holes: 300 free of 600 stays, 301 free of 600
    // shrinks to 299. Order is kept, and each slot number is rewritten for Unregister.
    if (_freeSlots > 256 && _freeSlots * 2 > _components.size()) {
        std::vector<Component*> packed;
        packed.reserve(_components.size() - _freeSlots);
        for (Component* c : _components)
            if (c) {
                c->_slot = packed.size();
                packed.push_back(c);
            }
        _components = std::move(packed);
        _freeSlots = 0;
    }
}

void World::Clear() {
    for (auto& r : _roots) Destroy(r.get());
    FlushDestroyed();
    // Frees roots that removal handlers created during the flush.
    _roots.clear();
    _kept.clear();
    _startQueue.clear();
    _delayedDestroys.clear();
}

void World::KeepAcrossScenes(Object* root) {
    if (!root) return;
    while (root->_parent) root = root->_parent;  // only whole trees are kept
    if (!IsKept(root)) _kept.push_back(root);
}

bool World::IsKept(const Object* object) const {
    return std::find(_kept.begin(), _kept.end(), object) != _kept.end();
}

Object* World::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // "UI/Panel/Title" splits into the root "UI" and the rest "Panel/Title". If several active
        // roots share the name, the next is tried when one lacks the rest.
        std::string_view head = nameOrPath.substr(0, slash);
        for (auto& r : _roots)
            if (r->_activeInHierarchy && r->name == head)
                if (Object* f = r->Find(nameOrPath.substr(slash + 1)); f && f->_activeInHierarchy) return f;
        return nullptr;
    }
    std::function<Object*(Object*)> search = [&](Object* o) -> Object* {
        // An inactive object ends the search of its whole branch, as nothing below it can be
        // active.
        if (!o->_activeInHierarchy || o->_destroyed) return nullptr;
        if (o->name == nameOrPath) return o;
        for (auto& ch : o->_children)
            if (Object* f = search(ch.get())) return f;
        return nullptr;
    };
    for (auto& r : _roots)
        if (Object* f = search(r.get())) return f;
    return nullptr;
}

Object* World::FindIncludingInactive(std::string_view name) const {
    for (auto& r : _roots)
        if (!r->_destroyed)
            if (Object* f = r->FindDeep(name)) return f;
    return nullptr;
}

void World::RunStarts() {
    while (!_startQueue.empty()) {
        // Taken aside because Start may queue more components; the outer loop runs those in the
        // same call.
        auto queue = std::move(_startQueue);
        _startQueue.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            c->Start();
        }
    }
}

// New components added during a phase wait for the next one (their Start comes first).
void World::CallHook(int hook, void (Component::*call)()) {
    HookList& list = _hooks[hook];
    // Each hook has its own bit in _noHook: Update, hook 1, uses mask 2.
    const unsigned bit = 1u << hook;
    // The count is fixed up front so that additions wait, and indexing survives a reallocation
    // caused by them.
    for (size_t i = 0, n = list.items.size(); i < n; ++i) {
        Component* c = list.items[i];
        if (!c || !c->_live || !c->_started || c->_destroyed) continue;
        (c->*call)();
        // A component removed by the call has already left the list.
        if (list.items[i] == c && (c->_noHook & bit)) {
            list.items[i] = nullptr;
            ++list.holes;
        }
    }
    // Packing waits until the pass is over, because it shifts entries. With 200 entries, 101 holes
    // trigger it and leave 99.
    if (list.holes > 64 && list.holes * 2 > list.items.size()) {
        size_t kept = 0;
        for (Component* c : list.items)
            if (c) {
                c->_hookSlot[hook] = kept;
                list.items[kept++] = c;
            }
        list.items.resize(kept);
        list.holes = 0;
    }
}

void World::CallFixedUpdate() { CallHook(0, &Component::FixedUpdate); }
void World::CallUpdate() { CallHook(1, &Component::Update); }
void World::CallLateUpdate() { CallHook(2, &Component::LateUpdate); }

// The last request wins, and an empty name means that nothing is pending.
void World::LoadScene(const std::string& name) { _pendingScene = name; }

void World::UnloadScene() {
    for (auto& r : _roots)
        if (!IsKept(r.get())) Destroy(r.get());
    FlushDestroyed();
}

bool World::LoadSceneNow(const std::string& name) {
    UnloadScene();
    // The serial and the name change even when the load then fails, because the old scene is
    // already gone.
    ++_sceneSerial;
    _sceneName = name;
    if (!_sceneLoader) {
        Log().error("scene \"{}\" cannot be loaded: no scene loader", name);
        return false;
    }
    Log().info("loading scene \"{}\"", name);
    return _sceneLoader(*this, name);
}

void World::ApplySceneLoad() {
    if (_pendingScene.empty()) return;
    // Taken out before loading, so a LoadScene call made by the loader stays pending for the next
    // ApplySceneLoad.
    std::string name = std::move(_pendingScene);
    _pendingScene.clear();
    LoadSceneNow(name);
}

}  // namespace bx
