#pragma once
// `brondix screenshot --scene NAME --frames N --out FILE.png`: loads a scene with the media layer
// drawing offscreen, runs N headless frames and writes the last one as a PNG.
#include <functional>
#include <string>

namespace bx {
class Engine;
}
namespace CLI {
class App;
}

namespace brondix {

struct SimOptions;

struct ScreenshotOptions {
    std::string scene;
    int frames = 1;
    std::string out = "screenshot.png";
    int width = 1280;
    int height = 720;
    // Installs what the scene needs beyond media (physics, game settings such as the runner's
    // level and character choice); called before the scene loads.
    std::function<void(bx::Engine&)> setup;
    // The gameplay scene seen from the prop-placing view ("props") or the overview ("overview").
    std::string view;
    // --pose, --power, --seed, --prop or --view was given: choices that only the gameplay scene takes.
    bool gameplayChoices = false;
};

// Adds the `screenshot` subcommand; its gameplay choices (pose, power, seed, props) go to `choices`.
CLI::App* AddScreenshotCommand(CLI::App& app, ScreenshotOptions& options, SimOptions& choices);

// 0 on success; 1 (after a log line) when the scene does not load or the file cannot be written.
int RunScreenshot(const ScreenshotOptions& options);

}  // namespace brondix
