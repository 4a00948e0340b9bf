#pragma once
// The game's sounds, synthesised: there are no recorded samples. Each recipe is a pure function
// of its seed (different seeds give the variants of a random-clip set); looping recipes return a
// buffer that repeats without a seam, the others start and end at silence.
#include <cstdint>
#include <string>
#include <vector>

namespace bx::synth {

std::vector<float> BodyHit(uint32_t seed);     // a dull thud of a body hitting something
std::vector<float> BoneCrack(uint32_t seed);   // a short dry snap
std::vector<float> Scream(uint32_t seed);      // a rising-then-falling shout
std::vector<float> Ouch(uint32_t seed);        // a short pained grunt
std::vector<float> EngineLoop(uint32_t seed);  // a low combustion engine, 1 s loop
std::vector<float> SawIdle(uint32_t seed);     // an electric blade spinning free, 1 s loop
std::vector<float> SawCut(uint32_t seed);      // the blade under load, grinding, 1 s loop
std::vector<float> Explosion(uint32_t seed);
std::vector<float> ArrowShoot(uint32_t seed);  // string twang and whoosh
std::vector<float> ArrowHit(uint32_t seed);    // a thunk into a target
std::vector<float> Coin(uint32_t seed);        // a two-note chime
std::vector<float> Bumper(uint32_t seed);      // a springy boing
std::vector<float> Brick(uint32_t seed);       // a clattering knock of masonry
std::vector<float> Firework(uint32_t seed);    // a pop and a crackling tail
std::vector<float> Crash(uint32_t seed);       // a vehicle part breaking off: metal clank and rattle
std::vector<float> VehicleHit(uint32_t seed);  // a lighter knock on a vehicle part
std::vector<float> MenuMusic(uint32_t seed);   // eight gentle bars, looping

// One entry of the game's clip set: the set name, how many variants, whether it loops.
struct ClipRecipe {
    const char* set;
    int variants;
    bool loop;
    std::vector<float> (*make)(uint32_t seed);
};
const std::vector<ClipRecipe>& GameClipRecipes();

}  // namespace bx::synth
