#pragma once
// Reading a component's fields from its template. Each component names its own fields; absent
// ones keep their defaults; a present field of the wrong type, or a field nobody reads, is a load
// error naming the file and the path inside it.
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace bx {

class World;

// A reference to another object of the same template (or scene) by path, resolved once the
// whole tree is built. "" is none, "." the template's root, "A/B" a path below the root, and
// "/Name" an active object anywhere in the scene.
template <class T>
class Link {
public:
    std::string path;
    T* get() const { return _ref.get(); }
    T* operator->() const { return _ref.get(); }
    explicit operator bool() const { return _ref.get() != nullptr; }
    void Set(T* target) { _ref = Ref<T>(target); }

private:
    Ref<T> _ref;
};

class FieldReader {
public:
    using Resolver = std::function<void(World& world, Object* root, std::vector<std::string>& errors)>;

    FieldReader(const nlohmann::json& fields, std::string where, std::vector<std::string>& errors,
                std::vector<Resolver>* resolvers);

    bool Has(const char* key) const { return _fields.contains(key); }

    template <class T>
    FieldReader& operator()(const char* key, T& out) {
        if (const nlohmann::json* v = Take(key)) {
            if (!Parse(*v, out)) Fail(key, std::string("expected ") + TypeName(out));
        }
        return *this;
    }

    template <class T>
    FieldReader& operator()(const char* key, Link<T>& out) {
        if (const nlohmann::json* v = Take(key)) {
            if (!v->is_string()) {
                Fail(key, "expected an object path (string)");
                return *this;
            }
            out.path = v->get<std::string>();
            if (_resolvers && !out.path.empty()) {
                std::string where = _where + "/" + key;
                _resolvers->push_back([&out, where](World& world, Object* root, std::vector<std::string>& errors) {
                    Object* o = ResolvePath(world, root, out.path);
                    if (!o) {
                        errors.push_back(where + ": no object at \"" + out.path + "\"");
                        return;
                    }
                    if constexpr (std::is_same_v<T, Object>) {
                        out.Set(o);
                    } else {
                        T* t = o->GetComponent<T>();
                        if (!t) errors.push_back(where + ": \"" + out.path + "\" has no component of the wanted type");
                        out.Set(t);
                    }
                });
            }
        }
        return *this;
    }

    // An enumeration written by name.
    template <class E>
    FieldReader& Enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        if (const nlohmann::json* v = Take(key)) {
            if (v->is_string()) {
                for (auto& [n, e] : names)
                    if (*v == n) {
                        out = e;
                        return *this;
                    }
            }
            std::string all;
            for (auto& [n, e] : names) all += std::string(all.empty() ? "" : ", ") + n;
            Fail(key, "expected one of " + all);
        }
        return *this;
    }

    // A rule a present field must keep (a size above zero, a count in range): when `key` was given
    // and `ok` is false, a load error with `message`. Absent fields keep their defaults unchecked.
    FieldReader& Require(const char* key, bool ok, const char* message) {
        if (!ok && Has(key)) Fail(key, message);
        return *this;
    }

    // The raw value for a component that parses something of its own; marks it read.
    const nlohmann::json* Raw(const char* key) { return Take(key); }
    void Fail(const std::string& key, const std::string& message);
    // Reports every field that no one read.
    void Finish();
    const std::string& where() const { return _where; }

    // Without a root (scene links) a relative path starts at a root object's name.
    static Object* ResolvePath(World& world, Object* root, const std::string& path);

private:
    const nlohmann::json* Take(const char* key);

    static bool Parse(const nlohmann::json& v, bool& out);
    static bool Parse(const nlohmann::json& v, int& out);
    static bool Parse(const nlohmann::json& v, float& out);
    static bool Parse(const nlohmann::json& v, double& out);
    static bool Parse(const nlohmann::json& v, std::string& out);
    static bool Parse(const nlohmann::json& v, Vec2& out);
    static bool Parse(const nlohmann::json& v, Vec3& out);
    static bool Parse(const nlohmann::json& v, Color& out);
    template <class T>
    static bool Parse(const nlohmann::json& v, std::vector<T>& out) {
        if (!v.is_array()) return false;
        std::vector<T> tmp(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (!Parse(v[i], tmp[i])) return false;
        out = std::move(tmp);
        return true;
    }

    static const char* TypeName(bool) { return "true or false"; }
    static const char* TypeName(int) { return "an integer"; }
    static const char* TypeName(float) { return "a number"; }
    static const char* TypeName(double) { return "a number"; }
    static const char* TypeName(const std::string&) { return "a string"; }
    static const char* TypeName(Vec2) { return "[x, y]"; }
    static const char* TypeName(Vec3) { return "[x, y, z]"; }
    static const char* TypeName(Color) { return "a colour ([r, g, b, a] or \"#RRGGBBAA\")"; }
    template <class T>
    static const char* TypeName(const std::vector<T>&) { return "an array"; }

    const nlohmann::json& _fields;
    std::string _where;
    std::vector<std::string>& _errors;
    std::vector<Resolver>* _resolvers;
    std::vector<std::string> _read;
};

// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false if malformed.
bool ParseHexColor(const std::string& text, Color& out);

}  // namespace bx
