#include "app/menu_command.h"

#include <CLI/CLI.hpp>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/screenshot_command.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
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

namespace {

void SendTo(bx::Engine& engine, const char* object, std::initializer_list<const char*> methods) {
    bx::Object* o = engine.world.FindIncludingInactive(object);
    for (const char* m : methods)
        if (!o || !o->SendMessage(m)) bx::Log().warn("screenshot: \"{}\" does not answer \"{}\"", object, m);
}

}  // namespace

int RunMenuScreenshot(const ScreenshotOptions& shot, const std::string& store) {
    if (!shot.view.empty() && shot.view != "levels" && shot.view != "quit" && shot.view != "shop" &&
        shot.view != "online" && shot.view != "lucky")
        return Refuse("screenshot", "--view " + shot.view +
                                        " is for the gameplay scene; the menu takes levels, quit, "
                                        "shop, online or lucky");
    SessionOptions so;
    so.scene = kMenuScene;
    if (!store.empty()) so.store = store;
    so.output = SessionOptions::Output::Offscreen;
    so.width = shot.width;
    so.height = shot.height;
    auto session = GameSession::StartOrSay(so, "brondix screenshot");
    if (!session) return kExitFailed;
    if (MenuGame* menu = MenuGame::instance) {
        if (shot.view == "levels") menu->Play();
        if (shot.view == "quit") menu->Exit();
        if (shot.view == "shop") menu->ShopCoins();
    }
    // The reward panels answer by name; the lucky coins' video is watched at once.
    if (shot.view == "online") SendTo(session->engine, "OnlineReward", {"ShowDiaglog"});
    if (shot.view == "lucky") SendTo(session->engine, "PanelWatchAds", {"ShowPanel", "WatchAds"});
    session->engine.RunHeadlessFrames(shot.frames > 0 ? shot.frames : 1);
    if (!session->media()->SaveScreenshotPng(shot.out)) return kExitFailed;
    bx::Log().info("screenshot: {} of \"{}\"", shot.out, kMenuScene);
    return kExitDone;
}

}  // namespace brondix
