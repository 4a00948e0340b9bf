#pragma once
// The game in a window, from the menu (or, given a level, character or map template or
// `--scene Gameplayandroidgame`, on that level at once). `--headless` plays one attempt on the
// virtual clock instead and prints what the end panel shows.
#include <string>

namespace CLI {
class App;
}

namespace brondix {

struct ScreenshotOptions;
struct SharedOptions;
struct SimOptions;

struct PlayOptions {
    std::string store;  // empty: the default store file (bx::SettingsStore::DefaultPath)
    bool headless = false;
    bool fullscreen = false;
    long frames = -1;
    int level = 0;
    int character = 0;
    std::string mapTemplate;  // a level template played in place of the level's own
    std::string scene;        // the first scene; empty: the menu, unless a level was chosen
    bool levelChosen = false;  // --level, --character or --map-template was given
};

// The window game's own options (given with a command, they are refused).
void AddPlayOptions(CLI::App& app, PlayOptions& options);
void UseShared(PlayOptions& options, const SharedOptions& shared);

// Exit codes: 0 done; 2 a level not in the game, --headless with window options or the menu, or
// the menu with a level; 1 no window or no usable store.
int RunPlay(const PlayOptions& options);

// `brondix screenshot`: the gameplay scene through the game session (with the runner's choices,
// and a throw first when a power is given); any other scene as it loads, and then the gameplay
// choices are refused.
int RunGameplayScreenshot(const ScreenshotOptions& shot, SimOptions choices, const SharedOptions& shared);

}  // namespace brondix
