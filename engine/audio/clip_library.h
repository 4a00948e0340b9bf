#pragma once
// All clips of a run by name, and random-clip sets: a set "hit" holds the variants "hit_0",
// "hit_1", ... A plain clip counts as a set of one, so a caller may name either.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace bx {

class ClipLibrary {
public:
    // Adds or replaces a clip of that name. Pointers to clips stay valid for the library's life;
    // a replaced clip keeps its storage.
    const AudioClip* Add(AudioClip clip);
    // Adds a clip as the next variant of a set, named "<set>_<index>".
    const AudioClip* AddVariant(const std::string& set, AudioClip clip);

    // A clip by name, else the first variant of a set of that name; nullptr if neither.
    const AudioClip* Find(const std::string& name) const;
    // The variants of a set, or the one clip of that name; empty if unknown.
    std::vector<const AudioClip*> Set(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }

    std::vector<std::string> ClipNames() const;
    std::vector<std::string> SetNames() const;
    size_t size() const { return _byName.size(); }

private:
    std::vector<std::unique_ptr<AudioClip>> _storage;
    std::map<std::string, AudioClip*> _byName;
    std::map<std::string, std::vector<const AudioClip*>> _sets;
};

// Fills the library with the game's synthesised clips (see clip_synth.h); returns the seconds it
// took. Same seed, same samples.
double SynthesiseGameClips(ClipLibrary& library, uint32_t seed = 1);

}  // namespace bx
