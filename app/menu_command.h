#pragma once
// The menu scene from the command line: `--scene` chooses the window game's first scene (the menu
// unless a level is asked for), and `brondix screenshot --scene MenuGame` draws the menu offscreen,
// on its title panel or, with --view, on one of the views of menu_views.h.
#include <string>

namespace CLI {
class App;
}

namespace brondix {

struct ScreenshotOptions;

// `--scene NAME` of the window game: MenuGame or Gameplayandroidgame.
void AddStartSceneOption(CLI::App& app, std::string& scene);

int RunMenuScreenshot(const ScreenshotOptions& shot, const std::string& store);

}  // namespace brondix
