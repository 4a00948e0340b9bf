/*
 * Turns command-line options into one offscreen picture of a scene. Parsing and drawing are
 * separate steps: the first function binds the options to two caller-owned structs, and its
 * callback only notes whether a gameplay choice was typed. The second builds a fresh engine with
 * an offscreen media layer, runs the caller's setup hook, loads the scene, advances the frames and
 * saves the PNG. The hook is how anything beyond media reaches the engine before the scene loads.
 */
#include "app/screenshot_command.h"

#include <CLI/CLI.hpp>

#include "app/command_line.h"
#include "app/sim_command.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/media/media.h"
#include "engine/media/media_components.h"

namespace brondix {

CLI::App* AddScreenshotCommand(CLI::App& app, ScreenshotOptions& shot, SimOptions& choices) {
    std::string scenes;
    // The separator goes in front of each name but the first, so names a and b give "a, b".
    for (const auto& s : KnownScenes()) scenes += (scenes.empty() ? "" : ", ") + s;
    CLI::App* command = AddCommand(app, "screenshot", "draw a scene offscreen and save it as a PNG");
    command->add_option("--scene", shot.scene, "scene name: " + scenes)->required()->check(check::Scene());
    command->add_option("--frames", shot.frames, "frames to run before the picture, 1 to 9000")
        ->check(check::Whole(1, kMaxShotFrames));
    command->add_option("--out", shot.out, "PNG file to write")->check(check::Text());
    command->add_option("--width", shot.width, "picture width in pixels, 16 to 4096")
        ->check(check::Whole(kMinPictureSide, kMaxPictureSide));
    command->add_option("--height", shot.height, "picture height in pixels, 16 to 4096")
        ->check(check::Whole(kMinPictureSide, kMaxPictureSide));
    // The order matters: the exclusion below picks entries by index, 2 for --power and 5 for
    // --view. A new option belongs at the end, or those indexes must change with it.
    CLI::Option* choiceOptions[] = {
        command->add_option("--vehicle", choices.vehicle, "vehicle id, 0 to 18, or -1 for none, for the gameplay scene")
            ->check(check::Whole(-1, kMaxVehicle)),
        command->add_option("--pose", choices.pose, "start pose, for the gameplay scene")
            ->check(check::Whole(0, kMaxPose)),
        command->add_option("--power", choices.power, "throw at this power first (0 to 1), for the gameplay scene")
            ->check(check::Number(0, 1)),
        command->add_option("--seed", choices.seed, "seed of the random service, for the gameplay scene")
            ->check(check::Whole(0, 4294967295)),
        command->add_option("--prop", choices.props, "a prop on a prop place, PLACE:ID (repeatable), for the gameplay scene")
            ->check(check::Prop()),
        command->add_option("--view", shot.view, "props: the prop-placing view; overview: the overview; "
                                                 "characters, vehicles, proplist: the character list, the vehicle "
                                                 "list, the prop list of place 0; for the gameplay scene before the "
                                                 "throw. levels, quit, shop, online, lucky, daily, spin: the menu's "
                                                 "level list, quit question, coin shop, online reward, lucky coins "
                                                 "(rolling after their video), daily bonus or lucky spin; spin-turn: "
                                                 "the lucky spin with a spin started")
            ->check(check::OneOf({"props", "overview", "characters", "vehicles", "proplist", "levels", "quit", "shop",
                                  "online", "lucky", "daily", "spin", "spin-turn"})),
    };
    choiceOptions[5]->excludes(choiceOptions[2]);
    // The array is captured by value because it is a local that is gone by the time parsing runs
    // the callback; `shot` is captured by reference and must outlive the parse.
    command->callback([&shot, choiceOptions] {
        // Counts what was typed, not its value, so --pose 0 sets the flag even though it may equal
        // the default.
        for (const CLI::Option* o : choiceOptions) shot.gameplayChoices = shot.gameplayChoices || o->count() > 0;
    });
    return command;
}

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
    // The engine now holds a pointer to a local, so each return below detaches it first. `media`
    // is declared after `engine` and is destroyed before it.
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
    // Saved while the media layer is still attached and the scene still loaded; the teardown
    // follows whether or not the write succeeded.
    bool saved = media.SaveScreenshotPng(options.out);
    engine.RemoveSubsystem(&media);
    engine.world.Clear();
    if (saved) bx::Log().info("screenshot: {} after {} frames of \"{}\"", options.out, options.frames, options.scene);
    return saved ? 0 : 1;
}

}  // namespace brondix
