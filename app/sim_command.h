#pragma once
// `brondix sim`: plays attempts at a level headless, as the menu and a player would, and prints
// what the end panel shows, the coins paid, the stored best and the goal after each attempt.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace brondix {

struct SharedOptions;

struct SimOptions {
    int level = 0;
    int character = 0;
    std::string mapTemplate;  // a level template played in place of the level's own
    int vehicle = -1;
    int pose = 0;
    std::optional<float> power;     // 0..1; default 0.5 unless hold frames are given
    std::optional<int> holdFrames;  // frames the power bar is held
    std::vector<std::string> props;  // PLACE:ID
    int attempts = 1;
    unsigned seed = 1;
    std::optional<std::pair<unsigned, unsigned>> seeds;  // first..last: one visit per seed
    int jobs = 1;              // worker processes for --seeds
    std::string store = ":memory:";
    std::string host = "reply";
    bool json = false;
    bool useDouble = false;    // the scripted stand-in body even where a real character exists
    bool neverRest = false;    // the stand-in keeps moving (the time limit ends the attempt)
    std::string onlinePanel = "click";  // click: press its button at once; wait: leave it up
    double endWait = 2.5;      // game seconds spent on the end panel before the next attempt
    bool window = false;       // watch it in a window, in real time
    bool offscreen = false;    // draw every frame on a small offscreen surface, on the virtual clock (tests)
};

// Exit codes: 0 done, 2 bad option or unknown id, 1 the game could not run. The attempts' lines go
// to `out`.
int RunSim(const SimOptions& options, std::FILE* out = stdout);

// Adds the `sim` subcommand and its options; returns it so the caller can ask whether it ran.
// The level, the character and the store come from the shared options (UseShared).
CLI::App* AddSimCommand(CLI::App& app, SimOptions& options);

class GameSession;
class GameplayController;
// Stands the PLACE:ID props on the level's prop places, as the prop list would; the reason when a
// place is not on the level. Retries keep them: the controller restores them at each preparation.
std::optional<std::string> PlaceProps(GameplayController& gc, const std::vector<std::string>& props);
// Puts the chosen vehicle (none: -1) under the character of a started session. False, after
// saying "COMMAND: damaged content ..." on the standard error, when its template is damaged.
bool ChooseVehicle(GameSession& session, int vehicle, const char* command);

// Takes the shared options that were given, typed before or after the command's name.
void UseShared(SimOptions& options, const SharedOptions& shared);

}  // namespace brondix
