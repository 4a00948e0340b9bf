/*
 * Runs an attempt from the throw to the payout as a small state machine. StartPush enters
 * SIMULATING, EndMove starts a count-down that StartMove may cancel, and EndGame settles coins and
 * goals, reached either from the count-down or from the time limit in Update. Points come in
 * through addScore, which updates the score, the stored best and the goal amounts. AddGoal gathers
 * a temporary amount in PlayerData, which EndGame banks and passes to CheckGoal.
 */
#include "game/gameplay/gameplay_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/device/device_services.h"
#include "engine/media/input.h"
#include "game/common/catalogue_ids.h"
#include "game/common/global_parameters.h"
#include "game/fx/flying_text.h"
#include "game/gameplay/gameplay_stickman_host.h"
#include "game/gameplay/gameplay_vehicle_host.h"
#include "game/host/host_activity.h"
#include "game/progress/game_config.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"

namespace brondix {

using State = GameState::State;

GameplayController* GameplayController::instance = nullptr;

namespace {

// Drops the fraction toward zero, so -2.7 gives -2, and clamps to the int range, because
// converting a float outside that range is undefined. NaN and the infinities give 0.
int TruncToInt(float v) {
    if (!std::isfinite(v)) return 0;
    float t = std::trunc(v);
    // As a float this literal rounds to 2147483648, so the test catches everything from there up;
    // the next lower float, 2147483520, still fits an int.
    if (t >= 2147483647.0f) return INT32_MAX;
    if (t <= -2147483648.0f) return INT32_MIN;
    return int(t);
}

}  // namespace

void GameplayController::Read(bx::FieldReader& r) {
    r("OnlinePanel", OnlinePanel)("resetLock", resetLock)("uiobjects", uiobjects)("GroupBar", GroupBar)(
        "ButtonPause", ButtonPause)("buttonAds", buttonAds)("GroupPrepare", GroupPrepare)(
        "GroupSimulate", GroupSimulate)("groupHideOverview", groupHideOverview)("Camera", Camera)("pBar", pBar)(
        "gameUI", gameUI)("panelEnd", panelEnd)("particleCtrller", particleCtrller)("charUI", charUI)(
        "vehicleUI", vehicleUI)("propsUI", propsUI)("level0", level0)("level1", level1)("level2", level2)(
        "countText", countText)("mapTemplatePattern", mapTemplatePattern)("vehicleTemplatePattern",
                                                                         vehicleTemplatePattern)(
        "propTemplatePattern", propTemplatePattern)("ListCharacter", ListCharacter)("poseResource", poseResource);
}

// ---- creation and the frame ----

void GameplayController::OnCreate() {
    instance = this;
    bx::engine().time.targetFrameRate = GlobalParameters::TARGET_FRAME_RATE;
    // Methods are bound under strings so that they can be called by name, as EndGame does with
    // Invoke("LoadNewGoalData"). Renaming one means changing its callers' strings too.
    BindMethod("ResetVideo_CallBack", [this] { ResetVideo_CallBack(); });
    BindMethod("LoadNewGoalData", [this] { LoadNewGoalData(); });
    BindMethod("OnlineClick", [this] { OnlineClick(); });
    BindMethod("StartPush", [this] { StartPush(); });
    BindMethod("Overview", [this] { Overview(); });
    BindMethod("Eject", [this] { Eject(); });
    BindMethod("ResetPose", [this] { ResetPose(); });
    BindMethod("ResetVideo", [this] { ResetVideo(); });
    BindMethod("NextPose", [this] { NextPose(); });
    BindMethod("PrevPose", [this] { PrevPose(); });
    BindMethod("StartCharacter", [this] { StartCharacter(); });
    BindMethod("StartVehicle", [this] { StartVehicle(); });
    BindMethod("StartProp", [this] { StartProp(); });
    BindMethod("DoneProp", [this] { DoneProp(); });
}

void GameplayController::OnDestroy() {
    // A newer controller may already have taken over the pointer; only the current owner clears
    // it.
    if (instance == this) instance = nullptr;
}

void GameplayController::Start() {
    LoadPoseFile();
    bx::engine().time.fixedDeltaTime = GlobalParameters::PHYSICS_STEP;
    score = PlayerScore{};
    if (GameConfig::instance) {
        // The level has to be chosen before PrepareGame runs. Without settings the id keeps its
        // initial 0 and no preparation happens.
        _selectedID = GameConfig::instance->connectedMapID;
        PrepareGame();
    } else {
        bx::Log().warn("gameplay: no settings object; the scene is left unprepared");
    }
    if (auto* ui = gameUI.get()) ui->ShowCoin();
}

void GameplayController::LoadPoseFile() {
    // Read through the content loader, as templates are: errors name the file and the place in it.
    auto& templates = bx::Templates::Global();
    if (!templates.Exists(poseResource)) {
        bx::Log().warn("pose file {} is missing: no start poses", templates.PathOf(poseResource));
        return;  // the empty array of construction
    }
    auto doc = templates.Document(poseResource);
    if (!doc) {
        bx::Log().error("pose file {}: no start poses", doc.error());
        // An unreadable or wrongly shaped file leaves null here, whereas a missing file leaves the
        // empty array, so readers of the raw data must accept both.
        _poseRawData = nullptr;
    } else if (!doc.value()->is_array()) {
        bx::Log().error("pose file {}: expected an array of pose records; no start poses",
                        templates.PathOf(poseResource));
        _poseRawData = nullptr;
    } else {
        // The document is copied, so the poses do not depend on the loader's own instance.
        _poseRawData = *doc.value();
    }
}

void GameplayController::Update() {
    auto& t = bx::engine().time;
    timer += t.deltaTime;
    // After 60 accumulated seconds the game slows to a thousandth of its speed while the panel is
    // up. OnlineClick is the way back: it restores a scale of 1 and hides the panel.
    if (timer >= 60) {
        t.timeScale = 0.001f;
        SetShown(OnlinePanel, true);
        CallHost("ShowTips", object());
        timer = 0;
    }
    const bx::Input& input = bx::CurrentInput();
    if (input.GetKeyDown(bx::Key::B)) SetShown(uiobjects, false);
    if (input.GetKeyDown(bx::Key::A)) Eject();
    // The limit applies only in SIMULATING, so it cannot cut into a running count-down. StartMove
    // leaves _startTime alone, so a resumed attempt still counts from the throw. EndGame changes
    // the state, which keeps this from firing again on the next frame.
    if (_currentState == State::SIMULATING && t.time - _startTime > _simulateDuration) {
        lastEndReason = EndReason::Time;
        EndGame();
    }
}

// ---- the throw and its end ----

void GameplayController::StartPush() {
    Stickman* s = _stickman.get();
    // A character already simulating makes a second push do nothing, so the power and start time
    // of the first one stand.
    if (!s || s->IsSimulating()) return;
    HideAdsButton();
    if (auto* cam = Camera.get()) cam->TimeZoom = 0.005f;
    // The state changes before the character and vehicle start, because addScore ignores points
    // that arrive in any other state.
    _currentState = State::SIMULATING;
    // Without a power bar the throw goes ahead with power 0.
    float power = 0;
    if (auto* bar = pBar.get()) {
        bar->HideStart();
        power = bar->Value();
    }
    ShowGroupSimulate();
    s->StartSimulate(power);
    if (auto* v = _vehicle.get()) v->StartSimulate(power);
    _startTime = bx::engine().time.time;
    lastEndReason = EndReason::None;
}

void GameplayController::EndMove() {
    _currentState = State::COUNTENDGAME;
    // An earlier count-down is stopped first, so that repeated calls restart it instead of running
    // two that would both end the game.
    StopAllRoutines();
    StartRoutine(CountDown(), "CountDown");
}

// Shows 3, 2 and 1 after one, two and three seconds and ends the attempt after four. StartMove can
// stop it at any of the waits.
bx::Routine GameplayController::CountDown() {
    co_await bx::WaitSeconds(1);
    CreatCountText("3");
    // Uses up one interruption, but only once the "3" has appeared; a count-down cancelled during
    // its first second costs nothing.
    --_endMoveCount;
    co_await bx::WaitSeconds(1);
    CreatCountText("2");
    co_await bx::WaitSeconds(1);
    CreatCountText("1");
    co_await bx::WaitSeconds(1);
    lastEndReason = EndReason::Rest;
    EndGame();
}

void GameplayController::StartMove() {
    // From the initial 4, three count-downs can be cancelled after their "3". The fourth brings
    // the counter to 0, and from then on movement no longer stops the end.
    if (_endMoveCount > 0) {
        _currentState = State::SIMULATING;
        StopAllRoutines();
    }
}

// Settles the attempt in a fixed order: payout and end panel first, then the last goal amount, the
// banking and the goal check. The character and vehicle are optional, and their figures are 0 when
// absent.
void GameplayController::EndGame() {
    lastEndTime = bx::engine().time.time;
    CallHost("ShowWin", object());
    HideGroups();
    SetShown(GroupBar, false);
    SetShown(ButtonPause, false);

    lastPayout = PayoutCoins(score.TotalScore, _selectedID, _currentSelectVehicle, coinsCollected);
    PlayerData::AddCoin(lastPayout);
    if (auto* ui = gameUI.get()) ui->ShowCoin();
    HideAdsButton();

    Stickman* s = _stickman.get();
    Vehicle* v = _vehicle.get();
    if (auto* panel = panelEnd.get())
        panel->OpenPanelEndGame(score, s ? TruncToInt(s->TotalAirTime()) : 0, s ? s->TotalFlipCount() : 0,
                                s ? s->TotalBoneBreaksCount() : 0, v ? v->TotalBreakCount() : 0, _selectedID,
                                _currentSelectVehicle, coinsCollected);
    if (_isBestScore)
        if (auto* p = particleCtrller.get()) p->StartInitFireWorks();
    HideGroups();

    // Top speed is reported once, here, and must come before the banking below so that a velocity
    // goal includes it.
    AddGoal(float(s ? TruncToInt(s->MaxVelo()) : 0), GoalType::Velocity);
    PlayerData::SetCurrentLevelPlayedAmount(PlayerData::CurrentLevelPlayedAmount() +
                                            PlayerData::TemporaryPlayedAmount());
    // Kept before CheckGoal, which may set the stored amount back to 0.
    lastGoalBanked = PlayerData::CurrentLevelPlayedAmount();
    lastGoalMet = false;
    if (_currentGoal) {
        if (auto* ui = gameUI.get()) ui->ShowGoal(0, *_currentGoal);
        lastGoalMet = CheckGoal(lastGoalBanked, *_currentGoal);
    }
    _currentState = State::ENDGAME;
    if (lastGoalMet) {
        // The reward is paid a second time here, on top of the one inside CheckGoal.
        PlayerData::AddCoin(_currentGoal->Reward);
        if (auto* ui = gameUI.get()) ui->ShowCoin();
        // CheckGoal has already advanced the stored progress, but _currentGoal remains the met
        // goal until this call replaces it two seconds later.
        Invoke("LoadNewGoalData", 2);
    }
}

// ---- small services ----

void GameplayController::Eject() {
    if (auto* s = _stickman.get()) s->Eject();
}

void GameplayController::HideEject() { SetShown(GroupSimulate, false); }

void GameplayController::RungRungRung() {
    // Unlike sound, vibration needs a settings object: without one it stays off.
    if (GameConfig::instance && GameConfig::instance->vibrate) GameDevice().Vibrate();
}

// Places the digit 1.5 units above the camera's centre at a fixed depth: a camera at (10, 4, -10)
// gives (10, 5.5, -2.5). Without a camera the digit is placed relative to the origin.
void GameplayController::CreatCountText(const std::string& content) {
    bx::Vec3 at{0, 1.5f, -2.5f};
    if (auto* cam = Camera.get()) {
        bx::Vec3 c = cam->transform().position();
        at = {c.x, c.y + 1.5f, -2.5f};
    }
    bx::Object* o = nullptr;
    if (!countText.empty() && bx::Templates::Global().Document(countText)) {
        auto made = bx::Templates::Global().Instantiate(object()->world(), countText, at, bx::Quat{});
        if (made) o = made.value();
    }
    if (!o) {
        // Without the effect's template the digit is still a floating text, only undrawn.
        o = object()->world().Create("CountText");
        o->transform.SetPosition(at);
        o->AddComponent<FlyingText>();
    }
    // The text must be set before the component's Start, which copies it into the visible text
    // once.
    if (auto* text = o->GetComponentInChildren<FlyingText>(true)) text->text = content;
    bx::Log().debug("count {}", content);
}

// Switches between the whole-map view and following the character; each call flips overviewing.
void GameplayController::Overview() {
    CameraFollow* cam = Camera.get();
    if (!overviewing) {
        overviewing = true;
        SetShown(groupHideOverview, false);
        SetShown(GroupBar, false);
        if (cam) {
            // The target is cleared so that following does not pull against the tween that moves
            // the camera.
            cam->Target = nullptr;
            if (Map* map = _currentMap.get()) MoveCameraTo(map->centerMapOverview, map->OverviewCameraOrtho);
        }
    } else {
        overviewing = false;
        SetShown(groupHideOverview, true);
        SetShown(GroupBar, true);
        if (cam) {
            // A tween still running would keep moving the camera after the target is back, so both
            // are stopped first.
            StopCameraMove();
            cam->Target = FollowTarget();
        }
    }
}

// MoveCameraTo hangs the movement on the camera's object and the zoom on this one, so both owners
// have to be stopped.
void GameplayController::StopCameraMove() {
    if (CameraFollow* cam = Camera.get()) bx::engine().tweens.Stop(cam->object());
    bx::engine().tweens.Stop(object());
}

void GameplayController::MoveCameraTo(bx::Vec3 centre, float ortho) {
    CameraFollow* cam = Camera.get();
    if (!cam) return;
    // The camera ends 10 units in front of the centre along z, after one second; the zoom finishes
    // in half that time.
    bx::engine().tweens.Move(cam->object(), centre + bx::Vec3{0, 0, -10}, 1);
    bx::engine().tweens.Value(object(), cam->orthographicSize, ortho, 0.5f, [this](float v) { OnCameraMoving(v); },
                              bx::Ease::QuadInOut);
}

// Gives an empty reference when there is no character or it has nothing to follow.
bx::Ref<bx::Object> GameplayController::FollowTarget() const {
    Stickman* s = _stickman.get();
    bx::Transform* follow = s ? s->TransformToFollow() : nullptr;
    return bx::Ref<bx::Object>(follow ? follow->object() : nullptr);
}

void GameplayController::FollowCharacter() {
    if (CameraFollow* cam = Camera.get()) {
        cam->Target = FollowTarget();
        cam->IsFollowTarget = true;
        cam->SetPositionToTarget();
    }
}

void GameplayController::OnCameraMoving(float updatingValue) {
    if (auto* cam = Camera.get()) cam->orthographicSize = updatingValue;
}

void GameplayController::OnlineClick() {
    PlayerData::AddCoin(500);
    if (bx::Object* hud = object()->world().Find("IngameUI"))
        if (auto* ui = hud->GetComponent<IngameUI>()) ui->ShowCoin();
    bx::engine().time.timeScale = 1;
    SetShown(OnlinePanel, false);
}

void GameplayController::ResetVideo() { CallHost("ResetVideo", object()); }
void GameplayController::ResetVideo_CallBack() { SetShown(resetLock, false); }
void GameplayController::ShowAdsButton() { SetShown(buttonAds, true); }
void GameplayController::HideAdsButton() { SetShown(buttonAds, false); }

void GameplayController::ShowGroupPrepare() {
    SetShown(GroupPrepare, true);
    SetShown(GroupSimulate, false);
}

void GameplayController::ShowGroupSimulate() {
    SetShown(GroupPrepare, false);
    // The simulate group appears only when there is a vehicle; a throw without one shows neither
    // group.
    SetShown(GroupSimulate, _vehicle.get() != nullptr);
}

void GameplayController::HideGroups() {
    SetShown(GroupPrepare, false);
    SetShown(GroupSimulate, false);
}

// An unset link is skipped, so a scene may leave out any of these objects.
void GameplayController::SetShown(bx::Link<bx::Object>& link, bool on) {
    if (bx::Object* o = link.get()) o->SetActive(on);
}

// ---- score ----

void GameplayController::addScore(int amount, PlayerScore::ScoreType type) {
    if (_currentState != State::SIMULATING) return;
    float a = float(amount);
    score.AddScore(TruncToInt(a), type);
    AddGoal(a, GoalType::Score);
    if (!_vehicle.get()) AddGoal(a, GoalType::ScoreWithoutVehicle);
    if (Stickman* s = _stickman.get(); s && s->IsAlive()) AddGoal(a, GoalType::ScoreAlive);

    std::optional<int64_t> best = getMapBestScore();
    // Only a strictly higher total replaces the best: with 500 stored, 500 changes nothing, while
    // 520 is stored and shown. If storing fails, the old best stays on display and _isBestScore is
    // not set.
    if (best && score.TotalScore > *best) {
        if (setMapBestScore(score.TotalScore)) {
            _isBestScore = true;
            best = score.TotalScore;
        }
    }
    if (auto* ui = gameUI.get()) ui->ShowScore(score.TotalScore, best.value_or(0));
}

std::optional<int64_t> GameplayController::getMapBestScore() {
    auto table = PlayerData::LevelBest();
    std::string why;
    if (!table) why = table.error();
    else if (_selectedID < 0 || size_t(_selectedID) >= table.value().size())
        why = "level " + std::to_string(_selectedID) + " has no entry in the stored best scores";
    // No value differs from a stored 0: it keeps addScore from claiming a record it cannot
    // compare. The flag, shared with setMapBestScore, holds the log to one line, since this runs
    // on every score.
    if (!why.empty()) {
        if (!_bestUnreadableLogged)
            bx::Log().error("best score of level {} not kept this attempt: {}", _selectedID, why);
        _bestUnreadableLogged = true;
        return std::nullopt;
    }
    return table.value()[size_t(_selectedID)];
}

bool GameplayController::setMapBestScore(int64_t value) {
    // The whole table is read, changed in one entry and written back, so the other levels keep
    // their bests.
    auto table = PlayerData::LevelBest();
    if (!table || _selectedID < 0 || size_t(_selectedID) >= table.value().size()) {
        if (!_bestUnreadableLogged)
            bx::Log().error("best score of level {} not stored: the stored table cannot be read", _selectedID);
        _bestUnreadableLogged = true;
        return false;
    }
    table.value()[size_t(_selectedID)] = value;
    PlayerData::SetLevelBest(table.value());
    return true;
}

// ---- goals ----

void GameplayController::CreateGoal(int currentLevel, uint8_t currentProg, bool isOnce, float t) {
    // The stored progress number doubles as the goal kind, and any previous goal is replaced.
    _currentGoal.emplace(GoalType(int(currentProg)), currentLevel, isOnce);
    if (auto* ui = gameUI.get()) ui->ShowGoal(t, *_currentGoal);
}

void GameplayController::LoadNewGoalData() {
    CreateGoal(PlayerData::CurrentLevelGoal(), PlayerData::CurrentLevelProgress(),
               PlayerData::CurrentLevelIsOnce() == 1, 0);
}

void GameplayController::AddGoal(float amount, GoalType type) {
    // Kinds 1 to 12 are tallied whatever the current goal is; entry 0 stays unused. The bounds
    // check keeps an unexpected kind from writing outside the array.
    if (int kind = int(type); kind >= 1 && kind < int(attemptGoals.size())) attemptGoals[size_t(kind)] += amount;
    if (!_currentGoal || type != _currentGoal->Type()) return;
    // Only the current goal's kind adds to the temporary amount, which stays apart from the played
    // amount until EndGame banks it.
    PlayerData::SetTemporaryPlayedAmount(PlayerData::TemporaryPlayedAmount() + amount);
}

bool GameplayController::CheckGoal(float amount, const Goal& goal) {
    if (amount >= goal.Amount()) {
        PlayerData::AddCoin(goal.Reward);
        uint8_t prog = PlayerData::CurrentLevelProgress();
        // Progress runs from 1 to 12: 11 becomes 12 in the same goal level, while 12 goes back to
        // 1 and raises the level by one.
        if (prog > 11) {
            PlayerData::SetCurrentLevelGoal(PlayerData::CurrentLevelGoal() + 1);
            prog = 1;
        } else {
            prog = uint8_t(prog + 1);
        }
        PlayerData::SetCurrentLevelProgress(prog);
        // A velocity goal must be met in one attempt; for other kinds the flag is drawn at random.
        PlayerData::SetCurrentLevelIsOnce(prog == uint8_t(GoalType::Velocity) ? 1
                                                                              : uint8_t(bx::engine().random.Range(0, 2)));
        PlayerData::SetCurrentLevelPlayedAmount(0);
        return true;
    }
    // A missed one-attempt goal loses what was banked; otherwise the amount stays stored and
    // counts toward the next try.
    if (PlayerData::CurrentLevelIsOnce() == 1) PlayerData::SetCurrentLevelPlayedAmount(0);
    return false;
}

}  // namespace brondix
