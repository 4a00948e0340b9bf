/*
 * Matches template JSON against what a component asks for. Each requested key is noted as read and
 * converted by the Parse overload of its type; failures are added to a shared error list instead
 * of being thrown, so one load can report several. Finish has to come after all reads, because it
 * reports whatever has not been noted by then.
 */
#include "engine/core/fields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace bx {

// The fields and the error list are held by reference and must outlive the reader.
FieldReader::FieldReader(const nlohmann::json& fields, std::string where, std::vector<std::string>& errors,
                         std::vector<Resolver>* resolvers)
    : _fields(fields), _where(std::move(where)), _errors(errors), _resolvers(resolvers) {}

const nlohmann::json* FieldReader::Take(const char* key) {
    auto it = _fields.find(key);
    if (it == _fields.end()) return nullptr;
    // Noted before the value is parsed, so a field of the wrong type is not reported again as
    // unknown. The returned pointer refers into the JSON itself.
    _read.emplace_back(key);
    return &*it;
}

void FieldReader::Fail(const std::string& key, const std::string& message) {
    _errors.push_back(_where + "/" + key + ": " + message);
}

void FieldReader::Finish() {
    for (auto& [key, value] : _fields.items()) {
        // Accepted without being read, so components need not ask for it.
        if (key == "type") continue;
        if (std::find(_read.begin(), _read.end(), key) == _read.end()) Fail(key, "unknown field");
    }
}

Object* FieldReader::ResolvePath(World& world, Object* root, const std::string& path) {
    if (path.empty()) return nullptr;
    if (path[0] == '/') return world.FindIncludingInactive(path.substr(1));
    if (root) return path == "." ? root : root->Find(path);
    // Without a root, "Door/Handle" looks for a root object named "Door" and then for "Handle"
    // below it; a path with no slash is the root's name alone. The first match not being destroyed
    // decides, even if its child is not found.
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& r : world.roots())
        if (r->name == head && !r->IsDestroyed()) return slash == std::string::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

bool FieldReader::Parse(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool FieldReader::Parse(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    // Read wide first so the range can be checked: 3000000000 is an integer but is refused rather
    // than wrapped.
    auto x = v.get<int64_t>();
    if (x < INT32_MIN || x > INT32_MAX) return false;
    out = int(x);
    return true;
}
bool FieldReader::Parse(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return std::isfinite(out);  // 1e39 does not fit a float
}
bool FieldReader::Parse(const nlohmann::json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}
bool FieldReader::Parse(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
bool FieldReader::Parse(const nlohmann::json& v, Vec2& out) {
    // Filled separately, so a bad second element leaves the caller's default whole.
    Vec2 t;
    if (!v.is_array() || v.size() != 2 || !Parse(v[0], t.x) || !Parse(v[1], t.y)) return false;
    out = t;
    return true;
}
bool FieldReader::Parse(const nlohmann::json& v, Vec3& out) {
    // Two numbers are enough for a position in the plane; z then keeps its initial value.
    if (!v.is_array() || (v.size() != 3 && v.size() != 2)) return false;
    Vec3 t{};
    if (!Parse(v[0], t.x) || !Parse(v[1], t.y) || (v.size() == 3 && !Parse(v[2], t.z))) return false;
    out = t;
    return true;
}
bool FieldReader::Parse(const nlohmann::json& v, Color& out) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    // Alpha starts at 1, so three numbers give an opaque colour.
    Color c{0, 0, 0, 1};
    if (!Parse(v[0], c.r) || !Parse(v[1], c.g) || !Parse(v[2], c.b) || (v.size() == 4 && !Parse(v[3], c.a)))
        return false;
    out = c;
    return true;
}

bool ParseHexColor(const std::string& text, Color& out) {
    std::string s = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (s.size() != 6 && s.size() != 8) return false;
    // Six digits leave alpha at 255. "#FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128,
    // then 0.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[i * 2 + size_t(k)];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            byte = byte * 16 + unsigned(d);
        }
        v[i] = byte;
    }
    out = Color::Rgba8(v[0], v[1], v[2], v[3]);
    return true;
}

}  // namespace bx
