#include "app/play_command.h"

#include <cstdio>
#include <cstdlib>

#include "app/check_content_command.h"
#include "app/game_session.h"
#include "app/screenshot_command.h"
#include "app/sim_command.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/media/input.h"
#include "engine/media/media.h"
#include "game/gameplay/game_state.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/hud_seams.h"

namespace brondix {

namespace {

// Keyboard and pointer controls of the window game, until the interface's own controls exist.
class PlayControls : public bx::Component {
public:
    void Update() override {
        GameplayController* gc = GameplayController::instance;
        if (!gc) return;
        bx::Input& in = bx::CurrentInput();
        if (in.GetKeyDown(bx::Key::Escape)) bx::engine().RequestQuit();
        if (in.GetKeyDown(bx::Key::R)) gc->ResetPose();
        PowerBar* bar = gc->pBar.get();
        if (!bar || !gc->CheckState(GameState::State::PREPARE)) return;
        bool held = in.GetKey(bx::Key::Space) || in.pointerHeld();
        bool released = in.GetKeyUp(bx::Key::Space) || in.pointerReleased();
        if (held) {
            if (!_charging) {
                _charging = true;
                _mul = 1;
                bar->SetValue(0);
            }
            bar->SetValue(PowerBar::ChargeStep(bar->Value(), _mul));
        } else if (released && _charging) {
            _charging = false;
            gc->StartPush();
        }
    }

private:
    bool _charging = false;
    float _mul = 1;
};

}  // namespace

int RunPlay(const PlayOptions& options) {
    // With no display to show a window on, play one attempt headless rather than an invisible game.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    bool display = set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
    if (!options.headless && !display)
        bx::Log().info("no display: playing one attempt headless (see --help)");
    if (options.headless || !display) {
        SimOptions sim;
        sim.level = options.level;
        sim.character = options.character;
        sim.store = options.store;
        return RunSim(sim);
    }
    if (auto missing = MissingContent(options.level, options.character)) {
        std::fprintf(stderr, "brondix: %s\n", missing->c_str());
        return 2;
    }
    RegisterAllComponents();
    bx::Engine probe;
    if (auto faults = CheckAttemptContent(probe.world, "Gameplayandroidgame", options.level, options.character);
        !faults.empty()) {
        std::string message = DescribeFaults(faults);
        std::fprintf(stderr, "brondix: %s\n", message.c_str());
        return ShowContentFaults(message, options.frames);
    }
    SessionOptions so;
    so.level = options.level;
    so.character = options.character;
    so.store = options.store;
    so.output = SessionOptions::Output::Window;
    so.fullscreen = options.fullscreen;
    so.sound = true;
    std::string error;
    auto session = GameSession::Start(so, error);
    if (!session) {
        std::fprintf(stderr, "brondix: %s\n", error.c_str());
        return 1;
    }
    session->engine.world.Create("PlayControls")->AddComponent<PlayControls>();
    bx::Log().info("hold Space or the mouse button to charge, release to throw; R retries, Esc quits");
    for (long f = 0; !session->engine.quitRequested() && (options.frames < 0 || f < options.frames); ++f)
        session->Frame();
    return 0;
}

int RunGameplayScreenshot(const ScreenshotOptions& shot, const SimOptions& choices) {
    if (shot.scene != "Gameplayandroidgame") return RunScreenshot(shot);
    SessionOptions so;
    so.level = choices.level;
    so.character = choices.character;
    so.seed = choices.seed;
    so.output = SessionOptions::Output::Offscreen;
    so.width = shot.width;
    so.height = shot.height;
    std::string error;
    auto session = GameSession::Start(so, error);
    if (!session) {
        std::fprintf(stderr, "brondix screenshot: %s\n", error.c_str());
        return 1;
    }
    GameplayController& gc = session->controller();
    for (int i = 0; i < choices.pose; ++i) gc.NextPose();
    if (choices.power) {
        if (PowerBar* bar = gc.pBar.get()) bar->SetValue(*choices.power);
        gc.StartPush();
    }
    for (int i = 0; i < (shot.frames > 0 ? shot.frames : 1); ++i) session->Frame();
    bool saved = session->media()->SaveScreenshotPng(shot.out);
    if (saved) bx::Log().info("screenshot: {} after {} frames of \"{}\"", shot.out, shot.frames, shot.scene);
    return saved ? 0 : 1;
}

}  // namespace brondix
