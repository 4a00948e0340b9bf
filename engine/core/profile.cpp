/*
 * Keeps a running account of wall time, charged to one section at a time. Enter closes the
 * interval since the last mark and opens the next, and Start and Stop bracket the record.
 */
#include "engine/core/profile.h"

namespace bx {

namespace {

// Indexed by the section's enum value, so the order must match the declaration.
constexpr ProfileSection kAll[Profile::kSections] = {ProfileSection::Rest,    ProfileSection::Startup,
                                                     ProfileSection::Physics, ProfileSection::Components,
                                                     ProfileSection::Frame,   ProfileSection::Store};

}  // namespace

void Profile::Start() {
    _seconds = {};
    _current = ProfileSection::Rest;
    _mark = std::chrono::steady_clock::now();
    _on = true;
}

void Profile::Stop() {
    if (!_on) return;
    // Enter charges nothing once the profile is off, so the last interval is closed first.
    Enter(ProfileSection::Rest);
    _on = false;
}

const char* Profile::Name(ProfileSection s) {
    switch (s) {
        case ProfileSection::Rest: return "rest";
        case ProfileSection::Startup: return "startup";
        case ProfileSection::Physics: return "physics";
        case ProfileSection::Components: return "components";
        case ProfileSection::Frame: return "frame";
        case ProfileSection::Store: return "store";
        case ProfileSection::Count: break;
    }
    return "?";
}

// Returning a pointer lets Scope use null for "no section to restore".
const ProfileSection* Profile::Enter(ProfileSection s) {
    const ProfileSection* outer = &kAll[int(_current)];
    if (!_on) return outer;
    auto now = std::chrono::steady_clock::now();
    _seconds[size_t(_current)] += std::chrono::duration<double>(now - _mark).count();
    _mark = now;
    _current = s;
    return outer;
}

}  // namespace bx
