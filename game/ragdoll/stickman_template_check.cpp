/*
 * Walks a character tree from its root and appends a line to the caller's list for each fault it
 * finds. A root without a Stickman ends the check after one line, since the later tests read that
 * component. Otherwise a Walk descends through the children that carry a StickmanPart and notes
 * where each segment name was first met. The search for missing names reads those notes, so the
 * walk has to come before it.
 */
#include "game/ragdoll/stickman_template_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

namespace {

const char* const kSegments[] = {Stickman::Head,  Stickman::Spine1, Stickman::Spine2, Stickman::Spine3,
                                 Stickman::ArmLU, Stickman::ArmLL,  Stickman::ArmRU,  Stickman::ArmRL,
                                 Stickman::LegLU, Stickman::LegLL,  Stickman::LegRU,  Stickman::LegRL,
                                 Stickman::FootR, Stickman::FootL};

// Names the first component of type T by its place. A StickmanPart in third place on "/children/0"
// gives "/children/0/components/2(StickmanPart)"; without one the object's own path comes back.
template <class T>
std::string ComponentPath(bx::Object* o, const std::string& at, const char* type) {
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (dynamic_cast<T*>(comps[i].get())) return fmt::format("{}/components/{}({})", at, i, type);
    return at;
}

// Holds references to the caller's file name and error list, so it must not outlive the call that
// made it.
struct Walk {
    const std::string& file;
    std::vector<std::string>& errors;
    std::map<std::string, std::string> found;  // segment name -> its path

    // As the body finds its segments: children carrying a segment, and their children in turn.
    void Segments(bx::Object* parent, const std::string& at) {
        for (size_t i = 0; i < parent->childCount(); ++i) {
            bx::Object* child = parent->Child(i);
            auto* part = child->GetComponent<StickmanPart>();
            // Skips the child together with all below it: a segment nested under a plain object is
            // not found and is later reported as missing.
            if (!part) continue;
            std::string path = fmt::format("{}/children/{}", at, i);
            std::string field = ComponentPath<StickmanPart>(child, path, "StickmanPart") + "/Name";
            bool known = std::any_of(std::begin(kSegments), std::end(kSegments),
                                     [&](const char* n) { return part->Name == n; });
            // An unknown name never enters `found`. For a repeated one emplace keeps the first
            // entry, so the message can point to the first path.
            if (!known)
                errors.push_back(fmt::format("{}:{}: \"{}\" is not a segment name", file, field, part->Name));
            else if (auto [it, fresh] = found.emplace(part->Name, path); !fresh)
                errors.push_back(fmt::format("{}:{}: a second \"{}\" (the first is at {})", file, field, part->Name,
                                             it->second));
            bx::Object* sounds = child->Child(0);
            if (!sounds || sounds->childCount() < 2 || !child->Child(1))
                errors.push_back(fmt::format("{}:{}: a segment needs its sounds as child 0 (hit, bone break) and "
                                             "its bone sprite as child 1",
                                             file, path));
            Segments(child, path);
        }
    }
};

}  // namespace

void CheckStickmanTemplate(bx::Object* root, const std::string& file, size_t posesWithoutVehicle,
                           std::vector<std::string>& errors) {
    auto* body = root->GetComponent<Stickman>();
    if (!body) {
        errors.push_back(file + ": the root carries no Stickman");
        return;
    }
    // The root's own path is empty, so paths begin directly with "/components/" or "/children/".
    const std::string at = ComponentPath<Stickman>(root, "", "Stickman");
    Walk walk{file, errors, {}};
    walk.Segments(root, "");
    for (const char* name : kSegments)
        if (!walk.found.count(name))
            errors.push_back(fmt::format("{}:{}: no segment \"{}\" (segments nest below the root, each with a "
                                         "StickmanPart)",
                                         file, at, name));
    for (auto [key, link] : {std::pair{"ArrowStart", &body->ArrowStart}, std::pair{"ArrowEnd", &body->ArrowEnd}})
        if (link->path.empty()) errors.push_back(fmt::format("{}:{}/{}: the body needs this aim point", file, at, key));
    for (size_t i = 0; i < body->Holders.size(); ++i)
        if (!bx::FieldReader::ResolvePath(root->world(), root, body->Holders[i]))
            errors.push_back(fmt::format("{}:{}/Holders/{}: no object at \"{}\"", file, at, i, body->Holders[i]));
    // Spare positions are accepted: five for four poses pass, three for four give a line.
    if (body->stickPos.size() < posesWithoutVehicle)
        errors.push_back(fmt::format("{}:{}/stickPos: {} start position(s) for {} pose(s) without a vehicle", file,
                                     at, body->stickPos.size(), posesWithoutVehicle));
}

}  // namespace brondix
