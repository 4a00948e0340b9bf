#include "app/screenshot_command.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/media/media.h"
#include "engine/media/media_components.h"

namespace brondix {

int RunScreenshot(const ScreenshotOptions& options) {
    bx::RegisterMediaComponents();
    bx::Engine engine;
    bx::MediaOptions mo;
    mo.offscreen = true;
    mo.width = options.width;
    mo.height = options.height;
    bx::Media media(mo);
    if (!media.ok()) {
        bx::Log().error("screenshot: {}", media.error());
        return 1;
    }
    engine.AddSubsystem(&media);
    if (options.setup) options.setup(engine);
    engine.world.SetSceneLoader(
        [](bx::World& w, const std::string& n) { return bx::Templates::Global().LoadScene(w, n); });
    if (!engine.world.LoadSceneNow(options.scene)) {
        bx::Log().error("screenshot: scene \"{}\" did not load", options.scene);
        engine.RemoveSubsystem(&media);
        return 1;
    }
    // At least one frame, so there is something drawn to save.
    engine.RunHeadlessFrames(options.frames > 0 ? options.frames : 1);
    bool saved = media.SaveScreenshotPng(options.out);
    engine.RemoveSubsystem(&media);
    engine.world.Clear();
    if (saved) bx::Log().info("screenshot: {} after {} frames of \"{}\"", options.out, options.frames, options.scene);
    return saved ? 0 : 1;
}

}  // namespace brondix
