/*
 * Turns the parsed options of the window game into one of three outcomes: a refusal, a single
 * headless attempt handed to RunSim, or a GameSession looped in a window. UseShared has to run
 * before RunPlay, which picks between the menu and a level by levelChosen. RunGameplayScreenshot
 * builds the same kind of session with offscreen output, and passes scenes other than the gameplay
 * one to their own screenshot functions. Choices that can be judged without a scene are checked
 * before a session starts; those that need the running controller are checked after it.
 */
#include "app/play_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "app/check_content_command.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/menu_command.h"
#include "app/screenshot_command.h"
#include "app/sim_command.h"
#include "engine/core/log.h"
#include "engine/media/input.h"
#include "engine/media/media.h"
#include "game/common/game_state.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/power_bar.h"

namespace brondix {

namespace {

// The window game's own key beside the HUD's: V steps through the vehicles that can be played
// (the vehicle list of the shop comes later). The HUD's keys are the scene's (HudControls).
class PlayControls : public bx::Component {
public:
    void Update() override {
        // This component outlives the scenes, so the controller is looked up afresh each frame and
        // may be null. A stopped clock, or a state other than PREPARE, ignores the key, so the
        // vehicle cannot change in the middle of a throw.
        GameplayController* gc = GameplayController::instance;
        if (!gc || !gc->CheckState(GameState::State::PREPARE) || bx::engine().time.timeScale == 0) return;
        if (bx::CurrentInput().GetKeyDown(bx::Key::V)) NextVehicle(*gc);
    }

private:
    // The next vehicle id that has a template (after the last one: none); a damaged template
    // is named in the log and passed over.
    static void NextVehicle(GameplayController& gc) {
        // The id only rises until it passes kMaxVehicle, and NO_VEHICLE is accepted without a
        // content check, so the loop ends within one pass. With vehicle 18, the last, selected, id
        // starts at 19, becomes NO_VEHICLE and is selected; the next press starts over from the
        // lowest playable vehicle.
        for (int id = gc.currentSelectVehicle() + 1;; ++id) {
            if (id > kMaxVehicle) id = CatalogueIds::NO_VEHICLE;
            if (id == CatalogueIds::NO_VEHICLE || id == gc.currentSelectVehicle()) {
                gc.SelectVehicle(id);
                return;
            }
            if (VehicleNotPlayable(id)) continue;
            if (auto faults = CheckVehicleContent(gc.object()->world(), id); !faults.empty()) {
                bx::Log().error("{}", DescribeFaults(faults));
                continue;
            }
            gc.SelectVehicle(id);
            return;
        }
    }
};

}  // namespace

void AddPlayOptions(CLI::App& app, PlayOptions& o) {
    const char* group = "The window game (without a command)";
    app.add_flag("--headless", o.headless, "no window: play one attempt on the virtual clock and print it")
        ->group(group);
    app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 toggles)")->group(group);
    // Left out, the option keeps its default of -1, which RunPlay reads as no limit; the range
    // check keeps that value from being typed. The upper bound is 86400 seconds at 90 frames each.
    app.add_option("--frames", o.frames, "stop after this many frames, 1 to 7776000 (a day)")
        ->check(check::Whole(1, kMaxPlayFrames))
        ->group(group);
}

void UseShared(PlayOptions& o, const SharedOptions& shared) {
    // Presence counts here, not the value: `--level 0` gives the same level number as the default
    // but still skips the menu. A store alone does not count as choosing a level.
    o.levelChosen = shared.level || shared.character || shared.mapTemplate;
    // Options that were not given leave the fields as they are, so the defaults of PlayOptions
    // survive.
    if (shared.level) o.level = *shared.level;
    if (shared.character) o.character = *shared.character;
    if (shared.store) o.store = *shared.store;
    if (shared.mapTemplate) o.mapTemplate = *shared.mapTemplate;
}

int RunPlay(const PlayOptions& given) {
    PlayOptions options = given;
    // Frames are negative unless given, so zero or more means the option was used.
    if (options.headless && (options.fullscreen || options.frames >= 0)) {
        std::fprintf(stderr, "brondix: --fullscreen and --frames are for the window; --headless plays one attempt\n");
        return kExitUsage;
    }
    if (options.scene == kMenuScene && options.headless) {
        std::fprintf(stderr, "brondix: --scene MenuGame opens the menu in a window; --headless plays one attempt\n");
        return kExitUsage;
    }
    if (options.scene == kMenuScene && options.levelChosen) {
        std::fprintf(stderr, "brondix: --scene MenuGame starts on the menu, where the level and character are "
                             "chosen; --level, --character and --map-template start a level at once\n");
        return kExitUsage;
    }
    // With no options the menu opens; `--level 3` alone starts that level; naming the gameplay
    // scene without a level starts level 0, the default. The refusals above have already removed
    // the menu combined with a level or with --headless.
    const bool menu = options.scene == kMenuScene || (options.scene.empty() && !options.levelChosen);
    if (options.store.empty()) {
        options.store = bx::SettingsStore::DefaultPath();
        // Only an explicit --store :memory: may play without keeping progress.
        if (options.store == bx::SettingsStore::kMemoryPath) {
            std::fprintf(stderr, "brondix: no place for the settings store ($BRONDIX_STORE, $XDG_DATA_HOME and "
                                 "$HOME are unset); give --store FILE\n");
            return kExitFailed;
        }
    }
    // With no display to show a window on, play one attempt headless rather than an invisible game.
    auto set = [](const char* name) {
        // A variable that is set but empty counts as unset.
        const char* v = std::getenv(name);
        return v && *v;
    };
    // A video driver named by hand is enough to try for a window, even when neither display
    // variable is set.
    bool display = set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
    if (!options.headless && !display)
        bx::Log().info("no display: playing one attempt headless (see --help)");
    // Only the level, character, map template and store go to the simulation. Without a display
    // the scene, fullscreen and frame options have no effect, and a run that would have opened the
    // menu plays the default level instead.
    if (options.headless || !display) {
        SimOptions sim;
        sim.level = options.level;
        sim.character = options.character;
        sim.mapTemplate = options.mapTemplate;
        sim.store = options.store;
        return RunSim(sim);
    }
    if (auto missing = MissingContent(options.level, options.character, options.mapTemplate)) {
        std::fprintf(stderr, "brondix: %s\n", missing->c_str());
        return kExitUsage;
    }
    RegisterAllComponents();
    if (!menu) {
        // The probe is a throwaway engine used only to check the content; it is gone at the end of
        // this block, before the session brings its own. Faults are shown in a window as well as
        // on stderr, and that window's result becomes the exit code. A menu start skips this
        // check, as its level is not chosen yet.
        bx::Engine probe;
        if (auto faults = CheckAttemptContent(probe.world, kGameplayScene, options.level, options.character,
                                              options.mapTemplate);
            !faults.empty()) {
            std::string message = DescribeFaults(faults);
            std::fprintf(stderr, "brondix: %s\n", message.c_str());
            return ShowContentFaults(message, options.frames);
        }
    }
    SessionOptions so;
    so.scene = menu ? kMenuScene : kGameplayScene;
    so.level = options.level;
    so.character = options.character;
    so.mapTemplate = options.mapTemplate;
    so.store = options.store;
    so.output = SessionOptions::Output::Window;
    so.fullscreen = options.fullscreen;
    so.sound = true;
    auto session = GameSession::StartOrSay(so, "brondix");
    if (!session) return kExitFailed;
    // The window's own keys serve every visit of a level, so they outlive the scenes.
    bx::Object* controls = session->engine.world.Create("PlayControls");
    controls->AddComponent<PlayControls>();
    session->engine.world.KeepAcrossScenes(controls);
    if (menu)
        bx::Log().info("the menu: Enter or the play button opens the level list; click a level to play it (a locked "
                       "one asks to be bought)");
    bx::Log().info("in a level: hold Space or the power button to charge, release to throw; Left/Right change the "
                   "pose, V the vehicle; A ejects the rider; R resets or retries; Esc pauses (its home button, like "
                   "the end panel's, goes back to the level list)");
    // A negative frame count runs until a quit is requested; 300 runs frames 0 to 299. The quit
    // flag is read between frames, so the frame that raises it is still finished.
    for (long f = 0; !session->engine.quitRequested() && (options.frames < 0 || f < options.frames); ++f)
        session->Frame();
    return 0;
}

// The choices come by value because the shared options are folded into this copy. After the
// session starts the order is vehicle, pose, props, view and then throw: poses belong to a
// vehicle, and the throw must start from the finished arrangement.
int RunGameplayScreenshot(const ScreenshotOptions& shot, SimOptions choices, const SharedOptions& shared) {
    auto refuse = [](const std::string& why) { return Refuse("screenshot", why); };
    UseShared(choices, shared);
    if (shot.scene == kMenuScene) {
        // The runner's choices are compared with their defaults: vehicle -1, no power and no
        // props. Of the shared options only the store is passed on to the menu.
        if (shared.level || shared.character || shared.mapTemplate || choices.vehicle != -1 || choices.power ||
            !choices.props.empty())
            return refuse("--level, --map-template, --character, --vehicle, --power and --prop are for the gameplay "
                          "scene, not \"" + shot.scene + "\"");
        return RunMenuScreenshot(shot, shared.store ? *shared.store : std::string());
    }
    if (shot.scene != kGameplayScene) {
        // Even --store is refused here, because RunScreenshot receives nothing but the screenshot
        // options.
        if (shot.gameplayChoices || shared.level || shared.character || shared.store || shared.mapTemplate)
            return refuse("--level, --map-template, --character, --vehicle, --pose, --power, --seed, --prop, --view and "
                          "--store are for the gameplay scene, "
                          "not \"" + shot.scene + "\"");
        return RunScreenshot(shot);
    }
    if (!shot.view.empty() && shot.view != "props" && shot.view != "overview")
        return refuse("--view " + shot.view + " is for the menu scene; the gameplay scene takes props or overview");
    if (auto why = MissingContent(choices.level, choices.character, choices.mapTemplate)) return refuse(*why);
    if (auto why = VehicleNotPlayable(choices.vehicle)) return refuse(*why);
    if (auto why = PropsNotPlayable(choices.props)) return refuse(*why);
    SessionOptions so;
    so.level = choices.level;
    so.character = choices.character;
    so.mapTemplate = choices.mapTemplate;
    so.seed = choices.seed;
    so.store = choices.store;
    so.output = SessionOptions::Output::Offscreen;
    so.width = shot.width;
    so.height = shot.height;
    auto session = GameSession::StartOrSay(so, "brondix screenshot");
    if (!session) return kExitFailed;
    GameplayController& gc = session->controller();
    if (!ChooseVehicle(*session, choices.vehicle, "brondix screenshot")) return kExitFailed;
    if (auto why = PoseNotPlayable(gc, choices.pose, choices.vehicle)) return refuse(*why);
    // The pose is reached by stepping, so pose 2 means two NextPose calls. The check above has to
    // come first, since this loop does not test whether the vehicle has that many poses.
    for (int i = 0; i < choices.pose; ++i) gc.NextPose();
    if (auto why = PlaceProps(gc, choices.props)) return refuse(*why);
    if (shot.view == "props") gc.StartProp();
    if (shot.view == "overview") gc.Overview();
    if (choices.power) {
        // The bar gets its value before the push starts. If the scene has no bar the value is
        // dropped and the push starts all the same.
        if (PowerBar* bar = gc.pBar.get()) bar->SetValue(*choices.power);
        gc.StartPush();
    }
    // At least one frame is run, so that there is a drawn picture to save: 0 becomes 1, while 30
    // stays 30.
    for (int i = 0; i < (shot.frames > 0 ? shot.frames : 1); ++i) session->Frame();
    bool saved = session->media()->SaveScreenshotPng(shot.out);
    if (saved) bx::Log().info("screenshot: {} after {} frames of \"{}\"", shot.out, shot.frames, shot.scene);
    return saved ? kExitDone : kExitFailed;
}

}  // namespace brondix
