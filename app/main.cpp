// The brondix executable: the game, the headless attempt runner, screenshots.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/check_content_command.h"
#include "app/play_command.h"
#include "app/screenshot_command.h"
#include "app/sim_command.h"
#include "engine/store/settings_store.h"

int main(int argc, char** argv) {
    CLI::App app{"Brondix: charge the bar, throw the stick figure, break what you can."};
    app.set_version_flag("--version", std::string("brondix ") + BRONDIX_VERSION);

    brondix::PlayOptions play;
    app.add_option("--store", play.store,
                   "settings store file (default: $BRONDIX_STORE, else $XDG_DATA_HOME/brondix/settings.db)");
    app.add_flag("--headless", play.headless, "no window: play one attempt on the virtual clock and print it");
    app.add_flag("--fullscreen", play.fullscreen, "start in fullscreen (F11 toggles)");
    app.add_option("--frames", play.frames, "stop after this many frames");
    app.add_option("--level", play.level, "level to start on");
    app.add_option("--character", play.character, "character id, 0 to 4");

    brondix::SimOptions sim;
    CLI::App* simCommand = brondix::AddSimCommand(app, sim);

    brondix::ScreenshotOptions shot;
    CLI::App* shotCommand = app.add_subcommand("screenshot", "draw a scene offscreen and save it as a PNG");
    shotCommand->add_option("--scene", shot.scene, "scene name (MenuGame, Gameplayandroidgame, ...)")->required();
    shotCommand->add_option("--frames", shot.frames, "frames to run before the picture");
    shotCommand->add_option("--out", shot.out, "PNG file to write");
    shotCommand->add_option("--width", shot.width, "picture width in pixels");
    shotCommand->add_option("--height", shot.height, "picture height in pixels");
    brondix::SimOptions shotSim;  // the runner's choices when the scene is the gameplay scene
    shotCommand->add_option("--level", shotSim.level, "level, for the gameplay scene");
    shotCommand->add_option("--character", shotSim.character, "character id, for the gameplay scene");
    shotCommand->add_option("--pose", shotSim.pose, "start pose, for the gameplay scene");
    shotCommand->add_option("--power", shotSim.power, "throw at this power first (0 to 1), for the gameplay scene");
    shotCommand->add_option("--seed", shotSim.seed, "seed of the random service");

    std::string contentDir;
    CLI::App* checkCommand = brondix::AddCheckContentCommand(app, contentDir);

    CLI11_PARSE(app, argc, argv);

    if (checkCommand->parsed()) return brondix::RunCheckContent(contentDir);

    if (simCommand->parsed()) return brondix::RunSim(sim);
    if (shotCommand->parsed()) return brondix::RunGameplayScreenshot(shot, shotSim);
    if (play.store.empty()) play.store = bx::SettingsStore::DefaultPath();
    return brondix::RunPlay(play);
}
