#pragma once
// Where the wall time of a run goes, by section, for benchmarks. Off unless started: then every
// section change reads the clock once and charges the time since the last change to the section
// that was running, so nested sections (the store inside a component) are counted once, in the
// innermost. One process-wide record on the game thread.
#include <array>
#include <chrono>
#include <cstdint>

namespace bx {

enum class ProfileSection : int {
    Rest,        // outside every other section: the caller, reports
    Startup,     // making the session: content, scene, character
    Physics,     // the world's step and our layer around it, without its notifications
    Components,  // the game's handlers: steps, frames, contacts, routines, delayed calls, tweens
    Frame,       // the engine's own per-frame work: starts, drawing, removals, subsystems' frame hooks
    Store,       // the settings store
    Count
};

class Profile {
public:
    static constexpr int kSections = int(ProfileSection::Count);
    using Seconds = std::array<double, kSections>;

    // Clears the record and starts charging time to Rest.
    static void Start();
    // Charges the running section and stops; the record stays readable.
    static void Stop();
    static bool On() { return _on; }
    static const Seconds& Totals() { return _seconds; }
    static const char* Name(ProfileSection s);

    // Charges the time until its end to `s`, then returns to the section it interrupted.
    class Scope {
    public:
        explicit Scope(ProfileSection s) {
            if (_on) _outer = Enter(s);
        }
        ~Scope() {
            if (_outer) Enter(*_outer), _outer = nullptr;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const ProfileSection* _outer = nullptr;
    };

private:
    // Switches to `s`; returns the section that was running (a pointer into a fixed table).
    static const ProfileSection* Enter(ProfileSection s);

    static inline bool _on = false;
    static inline Seconds _seconds{};
    static inline ProfileSection _current = ProfileSection::Rest;
    static inline std::chrono::steady_clock::time_point _mark{};
};

}  // namespace bx
