#pragma once
// Templates as data: object trees of components and their fields in JSON documents under the
// content folder. A node reads
//   { "name": "Wheel", "active": true, "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//     "components": [ { "type": "RigidBody", "mass": 2 } ],
//     "children": [ ...nodes... ] }
// or, to place another template, { "template": "props/bomb", "name": ..., "position": ..., "set": {
// "TypeName": { fields } } } where "set" overrides fields of the placed root's components.
// A scene document is { "objects": [ ...nodes... ] }.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/result.h"

namespace bx {

class World;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static ComponentRegistry& Global();

    template <class T>
    void Register(const std::string& typeName) {
        _factories[typeName] = [] { return std::make_unique<T>(); };
    }
    std::unique_ptr<Component> Create(const std::string& typeName) const;
    bool Has(const std::string& typeName) const { return _factories.count(typeName) > 0; }

private:
    std::map<std::string, Factory> _factories;
};

class Templates {
public:
    static Templates& Global();

    // The content folder: BRONDIX_CONTENT, or the folder the build was made from.
    void SetContentRoot(std::string root) {
        _root = std::move(root);
        _cache.clear();
    }
    const std::string& ContentRoot() const { return _root; }
    std::string PathOf(const std::string& name) const { return _root + "/" + name + ".json"; }

    // The parsed document of a template, cached; an error names the file.
    Result<const nlohmann::json*> Document(const std::string& name);
    // Registers an in-memory document under a name (tests, generated content).
    void Define(const std::string& name, nlohmann::json doc) { _cache[name] = std::move(doc); }

    // Creates a template's tree; on any error nothing is created and the error is logged.
    Result<Object*> Instantiate(World& world, const std::string& name, Vec3 position, Quat rotation,
                                Object* parent = nullptr);
    Result<Object*> Instantiate(World& world, const std::string& name, Object* parent = nullptr);
    // Builds the objects of a scene document ("scenes/NAME").
    bool LoadScene(World& world, const std::string& name);

private:
    struct Build;
    Object* BuildNode(Build& b, const nlohmann::json& node, const std::string& where, Object* parent, int depth);

    std::string _root;
    std::map<std::string, nlohmann::json> _cache;
};

}  // namespace bx
