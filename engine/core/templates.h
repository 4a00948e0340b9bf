#pragma once
// Templates as data: object trees of components and their fields in JSON documents under the
// content folder. A node reads
//   { "name": "Wheel", "active": true, "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//     "components": [ { "type": "RigidBody", "mass": 2 } ],
//     "children": [ ...nodes... ] }
// or, to place another template, { "template": "props/bomb", "name": ..., "position": ..., "set": {
// "TypeName": { fields }, "Child/Path/TypeName": { fields } } } where "set" overrides fields of the
// placed root's components, or of an object below it named by its path. A placed
// template's own links name paths below its own root; the placing document's (its "set" ones too)
// below the placing document's root.
// A scene document is { "objects": [ ...nodes... ] }.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <typeindex>
#include <typeinfo>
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
        _names[std::type_index(typeid(T))] = typeName;
    }
    std::unique_ptr<Component> Create(const std::string& typeName) const;
    bool Has(const std::string& typeName) const { return _factories.count(typeName) > 0; }
    // The name a component's exact class was registered under, or "" for an unregistered one. It
    // lets one part of the game recognise a component of another part it does not build against.
    const std::string& NameOf(const Component& c) const;

private:
    std::map<std::string, Factory> _factories;
    std::map<std::type_index, std::string> _names;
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

    // The parsed document of a template, cached; an error names the file (and, for a syntax error,
    // the line and column).
    Result<const nlohmann::json*> Document(const std::string& name);
    // Whether a template is there at all (defined, or a file under the content folder), readable or
    // not: content the game does not have yet is told apart from content that is damaged.
    bool Exists(const std::string& name) const;
    // Registers an in-memory document under a name (tests, generated content).
    void Define(const std::string& name, nlohmann::json doc) { _cache[name] = std::move(doc); }

    // Creates a template's tree; on any error nothing is created and the error is logged.
    Result<Object*> Instantiate(World& world, const std::string& name, Vec3 position, Quat rotation,
                                Object* parent = nullptr);
    Result<Object*> Instantiate(World& world, const std::string& name, Object* parent = nullptr);
    // Builds the objects of a scene document ("scenes/NAME").
    bool LoadScene(World& world, const std::string& name);

    // Builds a template, or a scene ("scenes/NAME"), without bringing it to life: no creation
    // handler runs and nothing is kept. Lists every error, each naming the file and the path inside
    // it; `inspect` may add errors of its own about the built tree (its roots, in order).
    using Inspect = std::function<void(const std::vector<Object*>& roots, std::vector<std::string>& errors)>;
    std::vector<std::string> Check(World& world, const std::string& name, const Inspect& inspect = {});
    std::vector<std::string> CheckScene(World& world, const std::string& name, const Inspect& inspect = {});

private:
    struct Build;
    // The objects of a template (one root) or a scene document, links resolved; with errors in b.
    std::vector<Object*> BuildDocument(Build& b, const nlohmann::json& doc, bool scene);
    Object* BuildNode(Build& b, const nlohmann::json& node, const std::string& where, Object* parent, int depth);

    std::string _root;
    std::map<std::string, nlohmann::json> _cache;
};

// "not valid JSON at line L, column C: why" for a parse error at `byte` (counted from 1) of `text`.
std::string DescribeSyntaxError(const std::string& text, size_t byte, const std::string& what);

}  // namespace bx
