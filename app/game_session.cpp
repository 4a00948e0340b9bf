/*
 * Builds one game session and carries it across scene changes. Start registers the component
 * types, constructs the session and runs Load, which refuses a bad store or damaged content, then
 * sets up the engine, physics and any window and sound before loading the first scene. Load also
 * installs LoadScene as the world's loader, so later scene changes pass through it and a newly
 * chosen level is checked before it opens. PlayerData and the host activity are given pointers
 * into the session, so the destructor takes them back.
 */
#include "app/game_session.h"

#include <cstdio>

#include "app/check_content_command.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_components.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/templates.h"
#include "engine/media/debug_draw.h"
#include "engine/media/media.h"
#include "engine/media/media_components.h"
#include "engine/physics/physics.h"
#include "game/common/global_parameters.h"
#include "game/fx/register_fx.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/ingame_ui.h"
#include "game/gameplay/register_gameplay.h"
#include "game/host/register_host.h"
#include "game/lang/register_lang.h"
#include "game/menus/register_menus.h"
#include "game/rewards/register_rewards.h"
#include "game/progress/first_run.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"
#include "game/progress/register_progress.h"
#include "game/ragdoll/ragdoll_components.h"
#include "game/level/register_level.h"
#include "game/vehicle/vehicle_components.h"
#include "tests/support/scripted_stickman.h"

namespace brondix {

namespace {

// Load defines a template under this name and LoadScene writes the same name into the character
// slots, so both must use this constant.
constexpr const char* kDoubleTemplate = "sim/scripted_stickman";

}  // namespace

// Start calls this before Load, so the types are registered by the time the content check and the
// first scene name them.
void RegisterAllComponents() {
    RegisterProgressComponents();
    RegisterLangComponents();
    RegisterHostComponents();
    RegisterFxComponents();
    RegisterGameplayComponents();
    RegisterMenusComponents();
    RegisterRewardsComponents();
    RegisterScriptedStickman();
    bx::RegisterPhysicsComponents();
    bx::RegisterMediaComponents();
    bx::RegisterAudioComponents();
    RegisterRagdollComponents();
    RegisterVehicleComponents();
    RegisterLevelComponents();
}

// Keeps its own copy of the options because LoadScene reads them again on later scene changes.
// Work that can be refused with a reason waits for Load.
GameSession::GameSession(const SessionOptions& options)
    : _options(options), _store(options.store), _host(options.host) {}

// The order matters. The debug provider holds a bare physics pointer, so it goes first. The world
// is cleared while physics, media, sound and the store still exist for its objects, and the
// subsystems leave the engine before their owners free them. This also runs when Load fails part
// way, hence the null checks.
GameSession::~GameSession() {
    bx::DebugDraw::Global().provider = nullptr;
    engine.world.Clear();
    if (_media) engine.RemoveSubsystem(_media.get());
    if (_audio) engine.RemoveSubsystem(_audio.get());
    _physics.reset();
    PlayerData::Use(nullptr);
    UseHostActivity(nullptr);
}

// When Load fails, the half-built session is destroyed on return and only the reason reaches the
// caller.
bx::Result<std::unique_ptr<GameSession>> GameSession::Start(const SessionOptions& options) {
    RegisterAllComponents();
    std::unique_ptr<GameSession> s(new GameSession(options));
    if (auto loaded = s->Load(); !loaded) return bx::Error{loaded.error()};
    return s;
}

std::unique_ptr<GameSession> GameSession::StartOrSay(const SessionOptions& options, const char* command) {
    auto started = Start(options);
    if (!started) {
        std::fprintf(stderr, "%s: %s\n", command, started.error().c_str());
        return nullptr;
    }
    // A unique_ptr cannot be copied, so ownership is moved out of the result.
    return std::move(started.value());
}

bx::Result<void> GameSession::Load() {
    // A file store that fell back to memory would let the game play on and lose every coin won.
    bool memoryAskedFor = _options.store.empty() || _options.store == bx::SettingsStore::kMemoryPath;
    // An empty path and kMemoryPath both count as asking for memory, so a store that does not
    // persist is refused only when a file was named.
    if (!memoryAskedFor && !_store.IsPersistent()) {
        return bx::Error{"the settings store " + _options.store +
                " cannot be used (see the log line above), so progress would be lost; nothing was played. "
                "Give --store a file that can be written, or --store :memory: to keep nothing"};
    }
    const bool startsInMenu = _options.scene == kMenuScene;
    if (!startsInMenu && _options.scene != kGameplayScene)
        return bx::Error{"the game starts on \"" + std::string(kMenuScene) + "\" or \"" + kGameplayScene + "\", not \"" +
                         _options.scene + "\""};
    // Damaged content is named and refused before anything of the attempt exists.
    _useDouble = _options.useDouble;
    const int character = _useDouble ? -1 : _options.character;
    // A menu start has no level yet; CanPlayChosenLevel makes the same two checks once one is
    // chosen.
    if (!startsInMenu) {
        if (auto missing = MissingContent(_options.level, character, _options.mapTemplate)) {
            return bx::Error{*missing};
        }
        std::vector<std::string> faults =
            CheckAttemptContent(engine.world, kGameplayScene, _options.level, character, _options.mapTemplate);
        if (!faults.empty()) {
            return bx::Error{DescribeFaults(faults)};
        }
    }

    engine.time.targetFrameRate = GlobalParameters::TARGET_FRAME_RATE;
    engine.time.fixedDeltaTime = GlobalParameters::PHYSICS_STEP;
    // Seeded before any scene exists, so random draws made while a scene is being created also
    // follow from the seed in the options.
    engine.random.Seed(_options.seed);
    // The loader captures this session's address, which stays the same because Start hands the
    // session out in a unique_ptr.
    engine.world.SetSceneLoader([this](bx::World& w, const std::string& name) { return LoadScene(w, name); });
    // Must come before the PlayerData reads further down, which fill the settings object from this
    // store.
    PlayerData::Use(&_store);
    UseHostActivity(&_host);
    // The menu does the first-run set-up itself when it is created; a level started directly gets
    // it here, as if the menu had come first.
    if (!startsInMenu) ProcPlayerPref();

    _physics = bx::Physics::Install(engine);
    engine.drawing = _options.output != SessionOptions::Output::None;
    _physics->SetDrawBetweenSteps(_options.output != SessionOptions::Output::None);
    if (_options.output != SessionOptions::Output::None) {
        bx::MediaOptions mo;
        mo.offscreen = _options.output == SessionOptions::Output::Offscreen;
        mo.fullscreen = _options.fullscreen;
        mo.width = _options.width;
        mo.height = _options.height;
        _media = std::make_unique<bx::Media>(mo);
        if (!_media->ok()) {
            return bx::Error{"no window or drawing surface: " + _media->error()};
        }
        engine.AddSubsystem(_media.get());
        // Offscreen passes 0, so a screenshot does not wait for the video that the menu's lucky
        // view watches.
        _host.SetWindowedVideo(mo.offscreen ? 0.0f : 3.0f);
        // F3 shows the physics shapes and joints.
        bx::DebugDraw::Global().provider = [physics = _physics.get()](bx::DebugDraw& draw) {
            physics->DebugDraw([&draw](bx::Vec3 a, bx::Vec3 b, bx::Color c) { draw.AddLine(a, b, c); });
        };
    }
    if (_options.sound) {
        _audio = std::make_unique<bx::Audio>();
        engine.AddSubsystem(_audio.get());
    }

    // The template has to exist before the scene loads, because LoadScene puts its name into the
    // character slots.
    if (_useDouble) {
        bx::Templates::Global().Define(
            kDoubleTemplate,
            {{"name", "Player"}, {"components", {{{"type", "ScriptedStickman"}, {"neverRest", _options.neverRest}}}}});
    }

    // The settings object lives across every scene; the menu's own copy removes itself.
    bx::Object* configObject = engine.world.Create("GameConfig");
    auto* config = configObject->AddComponent<GameConfig>();
    // A key not yet stored gives sound and vibration on and slow motion off. Only the value 1
    // counts as on: a stored 2 would read as off.
    config->sound = PlayerData::GetInt(keys::kSound, 1) == 1;
    config->vibrate = PlayerData::GetInt(keys::kVibrate, 1) == 1;
    config->slowMo = PlayerData::GetInt(keys::kSlowmo, 0) == 1;
    // Set before the scene loads; CanPlayChosenLevel reads the same field for later visits, when
    // the menu may have changed it.
    config->connectedMapID = _options.level;
    if (_audio) _audio->SetMasterMute(!config->sound);
    if (!engine.world.LoadSceneNow(_options.scene)) {
        return bx::Error{"the scene \"" + _options.scene + "\" could not be loaded (see the log)"};
    }
    if (startsInMenu) {
        engine.HeadlessFrame();  // the menu starts: its switches, coins and panels
        return {};
    }
    GameplayController* gc = gameplay();
    if (!gc) {
        return bx::Error{std::string("the scene \"") + kGameplayScene + "\" has no gameplay controller"};
    }
    engine.HeadlessFrame();  // the scene starts: preparation

    if (_options.character != 0) gc->SelectCharacter(_options.character);
    if (!gc->stickman()) {
        return bx::Error{"character " + std::to_string(_options.character) + " could not be created (see the log)"};
    }
    return {};
}

// Returning false tells the world that the scene was not loaded. Besides loading the template,
// this reapplies the session's choices, since each visit creates a fresh controller from the
// scene's own data.
bool GameSession::LoadScene(bx::World& world, const std::string& name) {
    // The first call sees 0 and leaves 1, so this is true once per session. Load has already
    // checked a level started directly, and the check is not repeated for it.
    const bool first = _scenesLoaded++ == 0;
    // A scene starts at normal speed whatever the last one left (a pause, slow motion).
    engine.time.timeScale = 1;
    if (name == kGameplayScene && !first && !CanPlayChosenLevel()) {
        // Back to the level list (at the end of the next frame) rather than into a level that
        // cannot be played.
        if (GameConfig::instance) GameConfig::instance->isLoadToLevels = true;
        world.LoadScene(kMenuScene);
        return false;
    }
    if (!bx::Templates::Global().LoadScene(world, name)) return false;
    if (name != kGameplayScene) return true;
    GameplayController* gc = GameplayController::instance;
    // A gameplay scene without a controller still counts as loaded here; for the first scene, Load
    // then finds gameplay() null and reports it.
    if (!gc) return true;
    // What this session plays in place of the scene's own choices, on every visit of a level.
    if (!_options.mapTemplate.empty()) gc->mapTemplatePattern = _options.mapTemplate;
    if (_options.levelOnly)
        if (IngameUI* hud = gc->gameUI.get()) hud->menuScene.clear();
    if (_useDouble)
        for (auto& slot : gc->ListCharacter) slot = kDoubleTemplate;
    else if (size_t(_options.character) < gc->ListCharacter.size())
        gc->ListCharacter[size_t(_options.character)] = "characters/stickman_" + std::to_string(_options.character);
    return true;
}

// Takes the level from GameConfig rather than the options, because the menu may have picked
// another since the start; without a GameConfig it checks level 0. The character and the map
// template still come from the options.
bool GameSession::CanPlayChosenLevel() {
    const int level = GameConfig::instance ? GameConfig::instance->connectedMapID : 0;
    const int character = _useDouble ? -1 : _options.character;
    if (auto missing = MissingContent(level, character, _options.mapTemplate)) {
        bx::Log().error("level {} cannot be played: {}; back to the level list", level, *missing);
        return false;
    }
    std::vector<std::string> faults = CheckAttemptContent(engine.world, kGameplayScene, level, character, _options.mapTemplate);
    if (!faults.empty()) {
        bx::Log().error("level {} cannot be played: {}; back to the level list", level, DescribeFaults(faults));
        return false;
    }
    return true;
}

// The scene name is tested as well as the instance, so callers get null while the menu is the
// current scene.
GameplayController* GameSession::gameplay() const {
    return engine.world.sceneName() == kGameplayScene ? GameplayController::instance : nullptr;
}

GameplayController& GameSession::controller() {
    GameplayController* gc = gameplay();
    BX_ASSERT(gc, "the gameplay scene is not loaded");
    return *gc;
}

// The pacer is a member so that its timing carries over from one windowed frame to the next.
void GameSession::Frame() {
    if (!_media || _media->offscreen()) engine.HeadlessFrame();
    else bx::PacedFrame(engine, _pacer);
}

}  // namespace brondix
