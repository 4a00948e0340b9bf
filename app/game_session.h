#pragma once
// The running game: one engine with physics (and, when asked, a window or an offscreen surface and
// sound), the store, the desktop host and the settings object, for every scene it loads. It starts
// on the menu, or on the gameplay scene at the chosen level as the menu would start it; from then
// on the scenes load each other (a level chosen in the menu, the HUD's way back) in the same
// engine. The runner, the window game and screenshots all play through it, so they play the same
// game.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/main_loop.h"
#include "engine/core/result.h"
#include "engine/store/settings_store.h"
#include "game/host/desktop_host.h"

namespace bx {
class Physics;
class Media;
class Audio;
}  // namespace bx

namespace brondix {

class GameplayController;

// Registers every component type a template may name (engine and game); safe to call again.
void RegisterAllComponents();

constexpr const char* kGameplayScene = "Gameplayandroidgame";
constexpr const char* kMenuScene = "MenuGame";

struct SessionOptions {
    std::string scene = kGameplayScene;  // the first scene: the gameplay scene at `level`, or the menu
    int level = 0;
    int character = 0;
    std::string mapTemplate;  // played in place of the level's own template when not empty
    unsigned seed = 1;
    std::string store = bx::SettingsStore::kMemoryPath;
    HostPolicy host = HostPolicy::Reply;
    bool useDouble = false;  // the scripted stand-in body in place of the character (tests)
    bool neverRest = false;  // the stand-in keeps moving
    enum class Output { None, Window, Offscreen } output = Output::None;
    bool fullscreen = false;
    int width = 1280, height = 720;
    bool sound = false;
};

class GameSession {
public:
    // An error (the reason) when the store file cannot be used, the scene or the character
    // cannot be made, or what the first attempt loads (scene, level, character, pose file) is
    // damaged: every fault is named.
    static bx::Result<std::unique_ptr<GameSession>> Start(const SessionOptions& options);
    // Start, or null after printing "COMMAND: reason" on the standard error.
    static std::unique_ptr<GameSession> StartOrSay(const SessionOptions& options, const char* command);
    ~GameSession();

    bx::Engine engine;
    // The controller of the gameplay scene now loaded; controller() asserts that there is one.
    GameplayController* gameplay() const;
    GameplayController& controller();
    bool inMenu() const { return engine.world.sceneName() == kMenuScene; }
    bool usesStandIn() const { return _useDouble; }
    DesktopHost& host() { return _host; }
    bx::Media* media() { return _media.get(); }
    bx::Physics& physics() { return *_physics; }

    // One frame: the virtual clock without a window, real time paced to the frame rate with one.
    void Frame();

private:
    explicit GameSession(const SessionOptions& options);
    bx::Result<void> Load();
    bool LoadScene(bx::World& world, const std::string& name);
    bool CanPlayChosenLevel();

    SessionOptions _options;
    bx::SettingsStore _store;
    DesktopHost _host;
    std::unique_ptr<bx::Physics> _physics;
    std::unique_ptr<bx::Media> _media;
    std::unique_ptr<bx::Audio> _audio;
    int _scenesLoaded = 0;
    bool _useDouble = false;
    bx::FramePacer _pacer;
};

}  // namespace brondix
