#pragma once
// The game in a window: hold Space (or the mouse button) to charge the power bar, release to
// throw; R tries again; Esc quits. `--headless` plays one attempt on the virtual clock instead and
// prints what the end panel shows.
#include <string>

namespace brondix {

struct ScreenshotOptions;
struct SimOptions;

struct PlayOptions {
    std::string store;
    bool headless = false;
    bool fullscreen = false;
    long frames = -1;
    int level = 0;
    int character = 0;
};

int RunPlay(const PlayOptions& options);

// `brondix screenshot`: the gameplay scene through the game session (with the runner's choices,
// and a throw first when a power is given); any other scene as it loads.
int RunGameplayScreenshot(const ScreenshotOptions& shot, const SimOptions& choices);

}  // namespace brondix
