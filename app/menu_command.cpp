/*
 * Offers the choice of first scene for the window game and draws the menu to a picture file. A
 * menu screenshot starts an offscreen session on the menu, runs one frame to start it, opens the
 * requested view, runs more frames and saves the image.
 */
#include "app/menu_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/menu_views.h"
#include "app/screenshot_command.h"
#include "engine/core/log.h"
#include "engine/media/media.h"
#include "game/menus/menu_game.h"

namespace brondix {

void AddStartSceneOption(CLI::App& app, std::string& scene) {
    app.add_option("--scene", scene,
                   "start on this scene: MenuGame (the menu, the default) or Gameplayandroidgame (the level of "
                   "--level at once)")
        ->check(CLI::IsMember({std::string(kMenuScene), std::string(kGameplayScene)}))
        ->group("The window game (without a command)");
}

int RunMenuScreenshot(const ScreenshotOptions& shot, const std::string& store) {
    const auto& views = MenuViews();
    // Checked before the session starts, so a wrong view name costs no set-up. An empty view
    // passes and leaves the title panel.
    if (!shot.view.empty() && std::find(views.begin(), views.end(), shot.view) == views.end())
        return Refuse("screenshot", "--view " + shot.view +
                                        " is for the gameplay scene; the menu takes levels, quit, shop, online, lucky, "
                                        "daily, spin or spin-turn");
    SessionOptions so;
    so.scene = kMenuScene;
    // An empty store keeps the in-memory default, so the screenshot leaves no progress behind.
    if (!store.empty()) so.store = store;
    so.output = SessionOptions::Output::Offscreen;
    so.width = shot.width;
    so.height = shot.height;
    auto session = GameSession::StartOrSay(so, "brondix screenshot");
    if (!session) return kExitFailed;
    // The scene's first frame runs its start steps (the daily check among them) before a view opens.
    session->engine.HeadlessFrame();
    ApplyMenuView(shot.view);
    // At least one frame must follow the view's opening for it to be drawn: 0 becomes 1, while 30
    // stays 30.
    session->engine.RunHeadlessFrames(shot.frames > 0 ? shot.frames : 1);
    if (!session->media()->SaveScreenshotPng(shot.out)) return kExitFailed;
    bx::Log().info("screenshot: {} of \"{}\"", shot.out, kMenuScene);
    return kExitDone;
}

}  // namespace brondix
