/*
 * Stores clips, looks them up by name and fills the library at start-up. Each clip has its own
 * heap allocation, which the name map and the sets point to, so growth of _storage moves no clip.
 * SynthesiseGameClips starts one task per variant, then collects the results in recipe order
 * through Add and AddVariant, leaving the library itself to the calling thread.
 */
#include "engine/audio/clip_library.h"

#include <chrono>
#include <future>

#include "engine/audio/clip_synth.h"

namespace bx {

// A clip of a known name is assigned over the old object, so pointers handed out earlier now see
// the new samples.
const AudioClip* ClipLibrary::Add(AudioClip clip) {
    auto it = _byName.find(clip.name);
    if (it != _byName.end()) {
        *it->second = std::move(clip);
        return it->second;
    }
    _storage.push_back(std::make_unique<AudioClip>(std::move(clip)));
    AudioClip* c = _storage.back().get();
    _byName[c->name] = c;
    return c;
}

const AudioClip* ClipLibrary::AddVariant(const std::string& set, AudioClip clip) {
    auto& variants = _sets[set];
    clip.name = set + "_" + std::to_string(variants.size());
    const AudioClip* c = Add(std::move(clip));
    variants.push_back(c);
    return c;
}

// A clip name wins over a set name here, while Set looks in the sets first.
const AudioClip* ClipLibrary::Find(const std::string& name) const {
    if (auto it = _byName.find(name); it != _byName.end()) return it->second;
    if (auto it = _sets.find(name); it != _sets.end() && !it->second.empty()) return it->second.front();
    return nullptr;
}

std::vector<const AudioClip*> ClipLibrary::Set(const std::string& name) const {
    if (auto it = _sets.find(name); it != _sets.end()) return it->second;
    if (auto it = _byName.find(name); it != _byName.end()) return {it->second};
    return {};
}

std::vector<std::string> ClipLibrary::ClipNames() const {
    std::vector<std::string> out;
    for (auto& [name, clip] : _byName) out.push_back(name);
    return out;
}

std::vector<std::string> ClipLibrary::SetNames() const {
    std::vector<std::string> out;
    for (auto& [name, variants] : _sets) out.push_back(name);
    return out;
}

double SynthesiseGameClips(ClipLibrary& library, uint32_t seed) {
    auto start = std::chrono::steady_clock::now();
    // Every clip is a pure function of its seed, so they are made side by side and added in a
    // fixed order: the same library, in a fraction of the start-up time.
    struct Job {
        const synth::ClipRecipe* recipe;
        std::future<std::vector<float>> samples;
    };
    std::vector<Job> jobs;
    uint32_t setSeed = seed;
    for (const synth::ClipRecipe& r : synth::GameClipRecipes()) {
        // The seed steps once per recipe, so inserting a recipe changes the sound of the ones
        // after it.
        setSeed = setSeed * 747796405u + 2891336453u;  // a distinct stream per set and variant
        for (int v = 0; v < r.variants; ++v)
            jobs.push_back({&r, std::async(std::launch::async, r.make, setSeed + uint32_t(v) * 0x9E3779B9u)});
    }
    // get() waits for each task in turn, so the order in which tasks finish does not affect names
    // such as hit_0 and hit_1.
    for (Job& j : jobs) {
        AudioClip clip;
        clip.samples = j.samples.get();
        clip.loopable = j.recipe->loop;
        if (j.recipe->variants == 1) {
            clip.name = j.recipe->set;
            library.Add(std::move(clip));
        } else {
            library.AddVariant(j.recipe->set, std::move(clip));
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bx
