#pragma once
// The live objects of the loaded scene and of the objects kept across scene loads, and the
// per-frame calls into their components.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace bx {

class Engine;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return _engine; }

    // A new active object with no components, at the root or under a parent.
    Object* Create(std::string name, Object* parent = nullptr);
    // Objects and components are removed at the end of the frame (or after a delay in game time).
    void Destroy(Object* object, float delay = 0);
    void Destroy(Component* component);
    // Destroys everything at once, kept objects included (shutdown, tests).
    void Clear();

    void KeepAcrossScenes(Object* root);
    bool IsKept(const Object* object) const;

    // An active object by name anywhere in the scene, or by path "Root/Child/Grandchild".
    Object* Find(std::string_view nameOrPath) const;
    // Any object by name, active or not.
    Object* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindComponent() const {
        for (Component* c : _components)
            if (c && c->IsActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (Component* c : _components)
            if (c && c->IsActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Object>>& roots() const { return _roots; }

    // Scenes by name; the load happens at the end of the frame. The loader builds the scene's
    // objects and returns false (after logging why) when it cannot.
    using SceneLoader = std::function<bool(World&, const std::string& name)>;
    void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
    void LoadScene(const std::string& name);
    // Loads at once, outside the frame (start-up, tests).
    bool LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return _sceneName; }
    // Counts the scene loads: what was meant for one scene can tell that another has replaced it.
    uint64_t sceneSerial() const { return _sceneSerial; }

    // Template building: objects created between BeginBuild and EndBuild hear no lifecycle calls
    // until EndBuild, so the whole tree exists before any OnCreate runs.
    void BeginBuild() { ++_building; }
    void EndBuild(Object* root) { EndBuild(root ? std::vector<Object*>{root} : std::vector<Object*>{}); }
    void EndBuild(const std::vector<Object*>& roots);
    bool building() const { return _building > 0; }

    // Engine phases.
    void RunStarts();
    void CallFixedUpdate();
    void CallUpdate();
    void CallLateUpdate();
    void RunDelayedDestroys(double gameTime);
    void FlushDestroyed();
    void ApplySceneLoad();

    size_t componentCount() const { return _components.size() - _freeSlots; }

private:
    friend class Object;
    friend class Component;

    void Register(Component* c);
    void Unregister(Component* c);
    void QueueStart(Component* c) { _startQueue.emplace_back(c); }
    void MarkDying(Object* o);
    void TearDown(Object* o);
    void RunRemovalHandlers(Component* c);
    void RemoveRoot(Object* o, std::unique_ptr<Object>& out);
    void UnloadScene();
    void CallHook(int hook, void (Component::*call)());

    // The components that may have hook h (FixedUpdate, Update, LateUpdate), in creation order;
    // one leaves the list once its base hook has run, so the per-step and per-frame passes visit
    // only components that do something.
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    static constexpr int kHooks = 3;

    Engine& _engine;
    std::vector<std::unique_ptr<Object>> _roots;
    std::vector<Component*> _components;  // creation order, holes where removed
    size_t _freeSlots = 0;
    HookList _hooks[kHooks];
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Component>> _destroyComponents;
    std::multimap<double, Ref<Object>> _delayedDestroys;
    std::vector<Object*> _kept;
    SceneLoader _sceneLoader;
    std::string _sceneName;
    std::string _pendingScene;
    uint64_t _sceneSerial = 0;
    int _building = 0;
};

}  // namespace bx
