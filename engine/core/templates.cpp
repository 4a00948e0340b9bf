/*
 * Turns JSON documents into trees of objects with components. A document is loaded and cached by
 * name, then BuildNode walks its nodes recursively, creating objects, filling component fields and
 * gathering errors and link resolvers in one shared Build. Resolvers run once the tree they belong
 * to is complete, because a link may name an object that comes later in the document. The public
 * methods wrap this in BeginBuild and EndBuild: finished roots go to EndBuild on success, while
 * after an error it gets null and the objects are destroyed, so no half-built tree stays in the
 * world.
 */
#include "engine/core/templates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"

#ifndef BRONDIX_CONTENT_DIR
#define BRONDIX_CONTENT_DIR "content"
#endif

namespace bx {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

// Looks up the dynamic type of c, so a subclass that was not registered itself gives the empty
// name even if its base was. That name is static because a reference is returned.
const std::string& ComponentRegistry::NameOf(const Component& c) const {
    static const std::string kNone;
    auto it = _names.find(std::type_index(typeid(c)));
    return it == _names.end() ? kNone : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = _factories.find(typeName);
    return it == _factories.end() ? nullptr : it->second();
}

Templates& Templates::Global() {
    static Templates templates = [] {
        Templates t;
        const char* env = std::getenv("BRONDIX_CONTENT");
        // A variable that is set but empty counts as unset; otherwise paths would start at the
        // file system root.
        t._root = env && *env ? env : BRONDIX_CONTENT_DIR;
        return t;
    }();
    return templates;
}

// The returned pointer aims into the cache. Map entries keep their address when others are added,
// so BuildNode can hold one document while loading the templates placed inside it; SetContentRoot
// empties the cache and ends such pointers.
Result<const nlohmann::json*> Templates::Document(const std::string& name) {
    if (auto it = _cache.find(name); it != _cache.end()) return &it->second;
    if (name.find("..") != std::string::npos) return Error{"template name \"" + name + "\" leaves the content folder"};
    std::string path = PathOf(name);
    std::ifstream in(path);
    if (!in) return Error{path + ": cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    try {
        // The last two arguments make the parser throw on bad syntax and skip comments. The right
        // side is evaluated first, so a parse that throws leaves no cache entry and the next call
        // reads the file again.
        return &(_cache[name] = nlohmann::json::parse(text, nullptr, true, true));
    } catch (const nlohmann::json::parse_error& e) {
        return Error{path + ": " + DescribeSyntaxError(text, e.byte, e.what())};
    }
}

bool Templates::Exists(const std::string& name) const {
    if (_cache.count(name)) return true;
    if (name.find("..") != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::exists(PathOf(name), ec);
}

std::string DescribeSyntaxError(const std::string& text, size_t byte, const std::string& what) {
    // The parser counts the offending byte from 1; a cut-short file points one past its end.
    size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string why = what;
    if (size_t s = why.find("syntax error"); s != std::string::npos) why = why.substr(s);
    return "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why;
}

// State of one build, handed down through every BuildNode call. Errors pile up instead of stopping
// at the first, so one run can report many.
struct Templates::Build {
    World& world;
    std::string file;
    std::vector<std::string> errors;
    std::vector<FieldReader::Resolver> resolvers;
};

namespace {

// False means out was left alone, either because the key is absent, which is fine, or because the
// value is malformed, which also adds an error.
bool ReadVec3(const nlohmann::json& node, const char* key, Vec3& out, const std::string& where,
              std::vector<std::string>& errors) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        errors.push_back(where + "/" + key + ": expected [x, y, z]");
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

void ReadComponentFields(Component& c, const nlohmann::json& fields, const std::string& where,
                         std::vector<std::string>& errors, std::vector<FieldReader::Resolver>& resolvers) {
    FieldReader r(fields, where, errors, &resolvers);
    c.Read(r);
    r.Finish();
}

}  // namespace

// Returns null when the node gave no object. Other mistakes are recorded and the build goes on, so
// a returned object does not mean the node was free of errors; callers must look at b.errors too.
Object* Templates::BuildNode(Build& b, const nlohmann::json& node, const std::string& where, Object* parent,
                             int depth) {
    if (!node.is_object()) {
        b.errors.push_back(where + ": expected an object node");
        return nullptr;
    }
    // Children and placed templates both add a level. The root has depth 0, so 33 levels pass, and
    // a template that places itself ends in an error instead of recursing until the stack runs
    // out.
    if (depth > 32) {
        b.errors.push_back(where + ": templates nested too deep (a template placing itself?)");
        return nullptr;
    }
    static const char* kNodeKeys[] = {"name", "active", "position", "rotation", "scale",
                                      "components", "children", "template", "set"};
    for (auto& [key, v] : node.items()) {
        bool known = false;
        for (const char* k : kNodeKeys) known = known || key == k;
        if (!known) b.errors.push_back(where + "/" + key + ": unknown node key");
    }

    Object* o = nullptr;
    std::string placedFile;
    if (auto t = node.find("template"); t != node.end()) {
        if (!t->is_string()) {
            b.errors.push_back(where + "/template: expected a template name");
            return nullptr;
        }
        auto doc = Document(t->get<std::string>());
        if (!doc) {
            b.errors.push_back(where + "/template: " + doc.error());
            return nullptr;
        }
        std::string saved = b.file;
        b.file = PathOf(t->get<std::string>());
        // The placed template's own links name paths below its own root, wherever it is placed.
        const size_t ownLinks = b.resolvers.size();
        o = BuildNode(b, *doc.value(), b.file + ":", parent, depth + 1);
        if (o) {
            // This tail of the list holds just the links queued by the placed template, since
            // templates nested in it have already run and removed theirs.
            for (size_t i = ownLinks; i < b.resolvers.size(); ++i) b.resolvers[i](b.world, o, b.errors);
        }
        // Must come before "set" is read below: links queued there stay in the list and are looked
        // up from the placing document's root.
        b.resolvers.resize(ownLinks);
        b.file = saved;
        if (!o) return nullptr;
    } else {
        std::string name = "Object";
        if (auto n = node.find("name"); n != node.end()) {
            if (n->is_string()) name = n->get<std::string>();
            else b.errors.push_back(where + "/name: expected a string");
        }
        o = b.world.Create(name, parent);
    }
    if (auto n = node.find("name"); n != node.end() && n->is_string()) o->name = n->get<std::string>();

    // On a placed template, a key present here replaces the value its root already has, and an
    // absent key keeps it.
    Vec3 v;
    if (ReadVec3(node, "position", v, where, b.errors)) o->transform.SetLocalPosition(v);
    if (ReadVec3(node, "rotation", v, where, b.errors)) o->transform.SetLocalEulerAngles(v);
    if (ReadVec3(node, "scale", v, where, b.errors)) o->transform.SetLocalScale(v);
    if (auto a = node.find("active"); a != node.end()) {
        if (a->is_boolean()) o->SetActive(a->get<bool>());
        else b.errors.push_back(where + "/active: expected true or false");
    }

    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array()) {
            b.errors.push_back(where + "/components: expected an array");
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                const auto& cj = (*comps)[i];
                std::string cw = where + "/components/" + std::to_string(i);
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    b.errors.push_back(cw + ": expected { \"type\": NAME, ...fields }");
                    continue;
                }
                std::string type = cj["type"].get<std::string>();
                auto c = ComponentRegistry::Global().Create(type);
                if (!c) {
                    b.errors.push_back(cw + ": unknown component \"" + type + "\"");
                    continue;
                }
                ReadComponentFields(*c, cj, cw + "(" + type + ")", b.errors, b.resolvers);
                // Handing over the pointer leaves the component at the same address, so a resolver
                // queued while its fields were read can still refer to it.
                o->AddComponent(std::move(c));
            }
        }
    }

    if (auto set = node.find("set"); set != node.end()) {
        if (!set->is_object()) {
            b.errors.push_back(where + "/set: expected { TypeName: { fields } }");
        } else {
            for (auto& [key, fields] : set->items()) {
                std::string sw = where + "/set/" + key;
                // "Child/Path/TypeName" reaches an object below the placed root; type names
                // never hold a '/', so a plain "TypeName" is the root's own.
                const size_t slash = key.rfind('/');
                // For "Arm/Hand/RigidBody" the last slash is at index 8, which gives the path
                // "Arm/Hand" and the type "RigidBody".
                const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
                Object* holder = o;
                if (slash != std::string::npos) {
                    holder = o->Find(std::string_view(key).substr(0, slash));
                    if (!holder) {
                        b.errors.push_back(sw + ": the placed template has no object \"" + key.substr(0, slash) + "\"");
                        continue;
                    }
                }
                Component* target = nullptr;
                // Made only to learn which class the name stands for, then discarded. The match is
                // on the exact class and takes the first such component; an unregistered name ends
                // in the same error as a missing component.
                auto probe = ComponentRegistry::Global().Create(type);
                if (probe)
                    for (auto& c : holder->components())
                        if (typeid(*c) == typeid(*probe)) {
                            target = c.get();
                            break;
                        }
                if (!target) {
                    b.errors.push_back(sw + ": the placed object has no component \"" + type + "\"");
                    continue;
                }
                if (!fields.is_object()) {
                    b.errors.push_back(sw + ": expected an object of fields");
                    continue;
                }
                ReadComponentFields(*target, fields, sw, b.errors, b.resolvers);
            }
        }
    }

    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            b.errors.push_back(where + "/children: expected an array");
        } else {
            // The results are not needed: a failed child has left its error, and its siblings are
            // still built so that theirs show up too.
            for (size_t i = 0; i < children->size(); ++i)
                BuildNode(b, (*children)[i], where + "/children/" + std::to_string(i), o, depth + 1);
        }
    }
    return o;
}

namespace {
std::string JoinErrors(const std::string& file, const std::vector<std::string>& errors) {
    std::string msg = file + ": " + std::to_string(errors.size()) + " error(s)";
    // The count above covers all errors, but with 12 of them only the first 8 are listed.
    for (size_t i = 0; i < errors.size() && i < 8; ++i) msg += "\n  " + errors[i];
    return msg;
}
}  // namespace

Result<Object*> Templates::Instantiate(World& world, const std::string& name, Vec3 position, Quat rotation,
                                       Object* parent) {
    auto doc = Document(name);
    if (!doc) {
        Log().error("template \"{}\": {}", name, doc.error());
        return Error{doc.error()};
    }
    Build b{world, PathOf(name), {}, {}};
    world.BeginBuild();
    Object* root = BuildNode(b, *doc.value(), b.file + ":", parent, 0);
    if (root) {
        root->transform.SetPosition(position);  // world space, under a parent too
        root->transform.SetRotation(rotation);
        for (auto& r : b.resolvers) r(world, root, b.errors);
    }
    if (!root || !b.errors.empty()) {
        std::string msg = JoinErrors(b.file, b.errors);
        Log().error("template \"{}\" not created: {}", name, msg);
        // Closing the build with null brings nothing to life; the flush then removes the tree
        // before the error is returned.
        world.EndBuild(nullptr);
        if (root) {
            world.Destroy(root);
            world.FlushDestroyed();
        }
        return Error{msg};
    }
    world.EndBuild(root);
    return root;
}

// Uses the pose written in the document's root, taken relative to the parent. The other overload
// expects world space, so it is converted first: position [1, 2, 3] under an unrotated, unscaled
// parent at (10, 0, 0) becomes (11, 2, 3).
Result<Object*> Templates::Instantiate(World& world, const std::string& name, Object* parent) {
    auto doc = Document(name);
    Vec3 pos{};
    Quat rot{};
    if (doc && doc.value()->is_object()) {
        // Mistakes found here are dropped because BuildNode reads the same keys again and reports
        // them; a document that fails to load is reported by the other overload.
        std::vector<std::string> ignored;
        Vec3 e;
        ReadVec3(*doc.value(), "position", pos, "", ignored);
        if (ReadVec3(*doc.value(), "rotation", e, "", ignored)) rot = Quat::Euler(e);
    }
    if (parent) {
        pos = parent->transform.TransformPoint(pos);
        rot = parent->transform.rotation() * rot;
    }
    return Instantiate(world, name, pos, rot, parent);
}

// Links of a scene get a null root since it has no single one; those of a template get its root,
// or null if that was not built. The caller must have opened a build and must close it.
std::vector<Object*> Templates::BuildDocument(Build& b, const nlohmann::json& doc, bool scene) {
    std::vector<Object*> roots;
    if (!scene) {
        if (Object* root = BuildNode(b, doc, b.file + ":", nullptr, 0)) roots.push_back(root);
        for (auto& r : b.resolvers) r(b.world, roots.empty() ? nullptr : roots.front(), b.errors);
        return roots;
    }
    auto objects = doc.is_object() ? doc.find("objects") : doc.end();
    if (!doc.is_object() || objects == doc.end() || !objects->is_array()) {
        b.errors.push_back(b.file + ": expected { \"objects\": [ ... ] }");
        return roots;
    }
    for (size_t i = 0; i < objects->size(); ++i)
        if (Object* o = BuildNode(b, (*objects)[i], b.file + ":/objects/" + std::to_string(i), nullptr, 0))
            roots.push_back(o);
    for (auto& r : b.resolvers) r(b.world, nullptr, b.errors);
    return roots;
}

bool Templates::LoadScene(World& world, const std::string& name) {
    std::string docName = "scenes/" + name;
    auto doc = Document(docName);
    if (!doc) {
        Log().error("scene \"{}\": {}", name, doc.error());
        return false;
    }
    Build b{world, PathOf(docName), {}, {}};
    world.BeginBuild();
    std::vector<Object*> roots = BuildDocument(b, *doc.value(), true);
    if (!b.errors.empty()) {
        Log().error("scene \"{}\" not loaded: {}", name, JoinErrors(b.file, b.errors));
        world.EndBuild(nullptr);
        for (Object* r : roots) world.Destroy(r);
        world.FlushDestroyed();
        return false;
    }
    // One build for the whole scene: every object exists before the first OnCreate.
    world.EndBuild(roots);
    return true;
}

std::vector<std::string> Templates::Check(World& world, const std::string& name, const Inspect& inspect) {
    bool scene = name.rfind("scenes/", 0) == 0;
    auto doc = Document(name);
    if (!doc) return {doc.error()};
    Build b{world, PathOf(name), {}, {}};
    world.BeginBuild();
    std::vector<Object*> roots = BuildDocument(b, *doc.value(), scene);
    // Called even when there are errors, as long as a root was built. The roots are destroyed
    // right after, so inspect must not keep the pointers.
    if (inspect && !roots.empty()) inspect(roots, b.errors);
    world.EndBuild(nullptr);
    for (Object* r : roots) world.Destroy(r);
    world.FlushDestroyed();
    return b.errors;
}

std::vector<std::string> Templates::CheckScene(World& world, const std::string& name, const Inspect& inspect) {
    return Check(world, "scenes/" + name, inspect);
}

}  // namespace bx
