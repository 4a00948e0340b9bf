#pragma once
// One visit of the gameplay scene as the menu would start it: the engine with physics (and, when
// asked, a window or an offscreen surface and sound), the store, the desktop host, the settings
// object with the chosen level, and the loaded scene. The runner, the window game and screenshots
// all play through it, so they play the same game.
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

struct SessionOptions {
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
    // cannot be made, or what the attempt loads (scene, level, character, pose file) is damaged: every
    // fault is named.
    static bx::Result<std::unique_ptr<GameSession>> Start(const SessionOptions& options);
    // Start, or null after printing "COMMAND: reason" on the standard error.
    static std::unique_ptr<GameSession> StartOrSay(const SessionOptions& options, const char* command);
    ~GameSession();

    bx::Engine engine;
    GameplayController& controller() { return *_controller; }
    bool usesStandIn() const { return _useDouble; }
    DesktopHost& host() { return _host; }
    bx::Media* media() { return _media.get(); }
    bx::Physics& physics() { return *_physics; }

    // One frame: the virtual clock without a window, real time paced to the frame rate with one.
    void Frame();

private:
    explicit GameSession(const SessionOptions& options);
    bx::Result<void> Load();

    SessionOptions _options;
    bx::SettingsStore _store;
    DesktopHost _host;
    std::unique_ptr<bx::Physics> _physics;
    std::unique_ptr<bx::Media> _media;
    std::unique_ptr<bx::Audio> _audio;
    GameplayController* _controller = nullptr;
    bool _useDouble = false;
    bx::FramePacer _pacer;
};

}  // namespace brondix
