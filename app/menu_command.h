#pragma once
// The menu scene on its own: `brondix --scene MenuGame` opens it in a window (a level chosen
// there loads the gameplay scene in the same engine), and `brondix screenshot --scene MenuGame`
// draws it offscreen, on its title panel or, with --view, on one of the views of menu_views.h.
#include <string>

namespace CLI {
class App;
}

namespace brondix {

struct ScreenshotOptions;

struct MenuOptions {
    std::string store;  // empty: in memory
    bool window = false;
    long frames = -1;  // the window: stop after this many frames
    int width = 1280, height = 720;
    std::string view;  // offscreen: one of MenuViews() or none
    std::string out;   // offscreen: the PNG written after the frames
    int shotFrames = 1;
};

constexpr const char* kMenuScene = "MenuGame";

// `--scene NAME` of the window game; only the menu scene may be named so far.
void AddMenuSceneOption(CLI::App& app, std::string& scene);

int RunMenu(const MenuOptions& options);
int RunMenuScreenshot(const ScreenshotOptions& shot, const std::string& store);

}  // namespace brondix
