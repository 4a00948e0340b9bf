#include "app/menu_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/menu_views.h"
#include "app/screenshot_command.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/templates.h"
#include "engine/media/media.h"
#include "engine/physics/physics.h"
#include "engine/store/settings_store.h"
#include "game/common/global_parameters.h"
#include "game/host/desktop_host.h"
#include "game/menus/menu_game.h"
#include "game/progress/player_data.h"

namespace brondix {

void AddMenuSceneOption(CLI::App& app, std::string& scene) {
    app.add_option("--scene", scene, "start on this scene: MenuGame (the menu) or Gameplayandroidgame (the default)")
        ->check(CLI::IsMember({std::string(kMenuScene), std::string("Gameplayandroidgame")}))
        ->group("The window game (without a command)");
}

int RunMenu(const MenuOptions& options) {
    RegisterAllComponents();
    bx::Engine engine;
    bx::SettingsStore store(options.store.empty() ? bx::SettingsStore::kMemoryPath : options.store);
    if (!options.store.empty() && options.store != bx::SettingsStore::kMemoryPath && !store.IsPersistent()) {
        std::fprintf(stderr, "brondix: the settings store %s cannot be used (see the log), so progress would be lost\n",
                     options.store.c_str());
        return kExitFailed;
    }
    DesktopHost host;
    PlayerData::Use(&store);
    UseHostActivity(&host);
    engine.time.targetFrameRate = GlobalParameters::TARGET_FRAME_RATE;
    engine.time.fixedDeltaTime = GlobalParameters::PHYSICS_STEP;
    // The level the menu starts plays in this engine, so it has what the gameplay scene needs.
    auto physics = bx::Physics::Install(engine);
    bx::MediaOptions mo;
    mo.offscreen = !options.window;
    mo.width = options.width;
    mo.height = options.height;
    auto media = std::make_unique<bx::Media>(mo);
    int status = kExitDone;
    std::unique_ptr<bx::Audio> audio;
    if (!media->ok()) {
        std::fprintf(stderr, "brondix: no window or drawing surface: %s\n", media->error().c_str());
        status = kExitFailed;
    } else {
        engine.AddSubsystem(media.get());
        if (options.window) {
            host.SetWindowedVideo(3.0f);
            audio = std::make_unique<bx::Audio>();
            engine.AddSubsystem(audio.get());
        }
        engine.world.SetSceneLoader(
            [](bx::World& w, const std::string& name) { return bx::Templates::Global().LoadScene(w, name); });
        if (!engine.world.LoadSceneNow(kMenuScene)) {
            std::fprintf(stderr, "brondix: the scene \"%s\" could not be loaded (see the log)\n", kMenuScene);
            status = kExitFailed;
        } else if (options.window) {
            bx::FramePacer pacer;
            for (long f = 0; !engine.quitRequested() && (options.frames < 0 || f < options.frames); ++f)
                bx::PacedFrame(engine, pacer);
        } else {
            engine.HeadlessFrame();
            ApplyMenuView(options.view);
            engine.RunHeadlessFrames(options.shotFrames > 0 ? options.shotFrames : 1);
            if (!media->SaveScreenshotPng(options.out)) status = kExitFailed;
            else bx::Log().info("screenshot: {} of \"{}\"", options.out, kMenuScene);
        }
    }
    engine.world.Clear();
    if (audio) engine.RemoveSubsystem(audio.get());
    if (media->ok()) engine.RemoveSubsystem(media.get());
    physics.reset();
    PlayerData::Use(nullptr);
    UseHostActivity(nullptr);
    return status;
}

int RunMenuScreenshot(const ScreenshotOptions& shot, const std::string& store) {
    const auto& views = MenuViews();
    if (!shot.view.empty() && std::find(views.begin(), views.end(), shot.view) == views.end())
        return Refuse("screenshot", "--view " + shot.view +
                                        " is for the gameplay scene; the menu takes levels, quit, shop, daily, spin "
                                        "or spin-turn");
    MenuOptions o;
    o.store = store;
    o.width = shot.width;
    o.height = shot.height;
    o.view = shot.view;
    o.out = shot.out;
    o.shotFrames = shot.frames;
    return RunMenu(o);
}

}  // namespace brondix
