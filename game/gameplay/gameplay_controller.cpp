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

int TruncToInt(float v) {
    if (!std::isfinite(v)) return 0;
    float t = std::trunc(v);
    if (t >= 2147483647.0f) return INT32_MAX;
    if (t <= -2147483648.0f) return INT32_MIN;
    return int(t);
}

std::string ReplaceId(std::string pattern, int id) {
    if (auto at = pattern.find("{id}"); at != std::string::npos) pattern.replace(at, 4, std::to_string(id));
    return pattern;
}

}  // namespace

void GameplayController::Read(bx::FieldReader& r) {
    r("OnlinePanel", OnlinePanel)("resetLock", resetLock)("uiobjects", uiobjects)("GroupBar", GroupBar)(
        "ButtonPause", ButtonPause)("buttonAds", buttonAds)("GroupPrepare", GroupPrepare)(
        "GroupSimulate", GroupSimulate)("groupHideOverview", groupHideOverview)("Camera", Camera)("pBar", pBar)(
        "gameUI", gameUI)("panelEnd", panelEnd)("particleCtrller", particleCtrller)("countText", countText)(
        "mapTemplatePattern", mapTemplatePattern)("vehicleTemplatePattern", vehicleTemplatePattern)("ListCharacter", ListCharacter)("poseResource", poseResource)(
        "OverviewCameraOrtho", OverviewCameraOrtho)("centerMapOverview", centerMapOverview);
}

// ---- creation and the frame ----

void GameplayController::OnCreate() {
    instance = this;
    bx::engine().time.targetFrameRate = GlobalParameters::TARGET_FRAME_RATE;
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
}

void GameplayController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameplayController::Start() {
    LoadPoseFile();
    bx::engine().time.fixedDeltaTime = GlobalParameters::PHYSICS_STEP;
    score = PlayerScore{};
    if (GameConfig::instance) {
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
        _poseRawData = nullptr;
    } else if (!doc.value()->is_array()) {
        bx::Log().error("pose file {}: expected an array of pose records; no start poses",
                        templates.PathOf(poseResource));
        _poseRawData = nullptr;
    } else {
        _poseRawData = *doc.value();
    }
}

void GameplayController::Update() {
    auto& t = bx::engine().time;
    timer += t.deltaTime;
    if (timer >= 60) {
        t.timeScale = 0.001f;
        SetShown(OnlinePanel, true);
        CallHost("ShowTips", object());
        timer = 0;
    }
    const bx::Input& input = bx::CurrentInput();
    if (input.GetKeyDown(bx::Key::B)) SetShown(uiobjects, false);
    if (input.GetKeyDown(bx::Key::A)) Eject();
    if (_currentState == State::SIMULATING && t.time - _startTime > _simulateDuration) {
        lastEndReason = EndReason::Time;
        EndGame();
    }
}

// ---- the throw and its end ----

void GameplayController::StartPush() {
    Stickman* s = _stickman.get();
    if (!s || s->IsSimulating()) return;
    HideAdsButton();
    if (auto* cam = Camera.get()) cam->TimeZoom = 0.005f;
    _currentState = State::SIMULATING;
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
    StopAllRoutines();
    StartRoutine(CountDown(), "CountDown");
}

bx::Routine GameplayController::CountDown() {
    co_await bx::WaitSeconds(1);
    CreatCountText("3");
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
    if (_endMoveCount > 0) {
        _currentState = State::SIMULATING;
        StopAllRoutines();
    }
}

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

    AddGoal(float(s ? TruncToInt(s->MaxVelo()) : 0), GoalType::Velocity);
    PlayerData::SetCurrentLevelPlayedAmount(PlayerData::CurrentLevelPlayedAmount() +
                                            PlayerData::TemporaryPlayedAmount());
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
        Invoke("LoadNewGoalData", 2);
    }
}

// ---- small services ----

void GameplayController::Eject() {
    if (auto* s = _stickman.get()) s->Eject();
}

void GameplayController::HideEject() { SetShown(GroupSimulate, false); }

void GameplayController::RungRungRung() {
    if (GameConfig::instance && GameConfig::instance->vibrate) GameDevice().Vibrate();
}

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
    if (auto* text = o->GetComponentInChildren<FlyingText>(true)) text->text = content;
    bx::Log().debug("count {}", content);
}

void GameplayController::Overview() {
    CameraFollow* cam = Camera.get();
    if (!overviewing) {
        overviewing = true;
        SetShown(groupHideOverview, false);
        SetShown(GroupBar, false);
        if (cam) {
            cam->Target = nullptr;
            bx::engine().tweens.Move(cam->object(), centerMapOverview + bx::Vec3{0, 0, -10}, 1);
            bx::engine().tweens.Value(object(), cam->orthographicSize, OverviewCameraOrtho, 0.5f,
                                      [this](float v) { OnCameraMoving(v); }, bx::Ease::QuadInOut);
        }
    } else {
        overviewing = false;
        SetShown(groupHideOverview, true);
        SetShown(GroupBar, true);
        if (cam) {
            Stickman* s = _stickman.get();
            bx::Transform* follow = s ? s->TransformToFollow() : nullptr;
            cam->Target = bx::Ref<bx::Object>(follow ? follow->object() : nullptr);
        }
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
    SetShown(GroupSimulate, _vehicle.get() != nullptr);
}

void GameplayController::HideGroups() {
    SetShown(GroupPrepare, false);
    SetShown(GroupSimulate, false);
}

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
    if (!why.empty()) {
        if (!_bestUnreadableLogged)
            bx::Log().error("best score of level {} not kept this attempt: {}", _selectedID, why);
        _bestUnreadableLogged = true;
        return std::nullopt;
    }
    return table.value()[size_t(_selectedID)];
}

bool GameplayController::setMapBestScore(int64_t value) {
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
    _currentGoal.emplace(GoalType(int(currentProg)), currentLevel, isOnce);
    if (auto* ui = gameUI.get()) ui->ShowGoal(t, *_currentGoal);
}

void GameplayController::LoadNewGoalData() {
    CreateGoal(PlayerData::CurrentLevelGoal(), PlayerData::CurrentLevelProgress(),
               PlayerData::CurrentLevelIsOnce() == 1, 0);
}

void GameplayController::AddGoal(float amount, GoalType type) {
    if (!_currentGoal || type != _currentGoal->Type()) return;
    PlayerData::SetTemporaryPlayedAmount(PlayerData::TemporaryPlayedAmount() + amount);
}

bool GameplayController::CheckGoal(float amount, const Goal& goal) {
    if (amount >= goal.Amount()) {
        PlayerData::AddCoin(goal.Reward);
        uint8_t prog = PlayerData::CurrentLevelProgress();
        if (prog > 11) {
            PlayerData::SetCurrentLevelGoal(PlayerData::CurrentLevelGoal() + 1);
            prog = 1;
        } else {
            prog = uint8_t(prog + 1);
        }
        PlayerData::SetCurrentLevelProgress(prog);
        PlayerData::SetCurrentLevelIsOnce(prog == uint8_t(GoalType::Velocity) ? 1
                                                                              : uint8_t(bx::engine().random.Range(0, 2)));
        PlayerData::SetCurrentLevelPlayedAmount(0);
        return true;
    }
    if (PlayerData::CurrentLevelIsOnce() == 1) PlayerData::SetCurrentLevelPlayedAmount(0);
    return false;
}

// ---- preparation ----

bx::Object* GameplayController::Instantiate(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto doc = bx::Templates::Global().Document(name); !doc) {
        bx::Log().error("template \"{}\": {}", name, doc.error());
        return nullptr;
    }
    auto made = bx::Templates::Global().Instantiate(object()->world(), name, bx::Vec3{}, bx::Quat{});
    return made ? made.value() : nullptr;
}

void GameplayController::PrepareGame() {
    ShowMap(_selectedID);
    if (auto* panel = panelEnd.get()) panel->HidePanelEndGame();

    SetShown(GroupBar, true);
    SetShown(ButtonPause, true);
    _currentState = State::PREPARE;
    ShowGroupPrepare();

    StopAllRoutines();
    if (auto* p = particleCtrller.get()) p->StopInitFireWorks();

    score.Reset();
    coinsCollected = 0;
    _isBestScore = false;
    _bestUnreadableLogged = false;
    _vehicle = nullptr;

    if (_currrentSelectChar >= 0 && size_t(_currrentSelectChar) < ListCharacter.size()) {
        if (bx::Object* o = Instantiate(ListCharacter[size_t(_currrentSelectChar)])) {
            o->transform.SetPosition({0, 0, 0});
            _stickman = bx::Ref<Stickman>(o->GetComponentInChildren<Stickman>(true));
            if (Stickman* body = _stickman.get()) body->SetHost(&GameplayStickmanHost());
            if (!_stickman) bx::Log().error("character template \"{}\" has no body", ListCharacter[size_t(_currrentSelectChar)]);
        } else {
            bx::Log().error("character {} cannot be created", _currrentSelectChar);
        }
    }
    SelectVehicle(_currentSelectVehicle);

    if (auto* cam = Camera.get()) {
        cam->TimeZoom = 0.5f;
        Stickman* s = _stickman.get();
        bx::Transform* follow = s ? s->TransformToFollow() : nullptr;
        cam->Target = bx::Ref<bx::Object>(follow ? follow->object() : nullptr);
        cam->IsFollowTarget = true;
        cam->SetPositionToTarget();
    }
    if (auto* ui = gameUI.get()) ui->ShowScore(0, getMapBestScore().value_or(0));
    if (auto* bar = pBar.get()) bar->HideReset();
    if (bx::Object* map = _currentMap.get()) {
        map->SetActive(false);
        map->SetActive(true);
    }
    ShowAdsButton();

    CreateGoal(PlayerData::CurrentLevelGoal(), PlayerData::CurrentLevelProgress(),
               PlayerData::CurrentLevelIsOnce() == 1, 3);
    PlayerData::SetTemporaryPlayedAmount(0);
    _endMoveCount = 4;
}

void GameplayController::ResetPose() {
    CleanArea();
    PrepareGame();
}

void GameplayController::CleanArea() {
    if (Stickman* s = _stickman.get()) object()->world().Destroy(s->object());
    _stickman = nullptr;
    if (Vehicle* v = _vehicle.get()) object()->world().Destroy(v->object());
    _vehicle = nullptr;
    if (auto* p = particleCtrller.get()) p->Clear();
}

void GameplayController::ShowMap(int id) {
    bx::Log().debug("ShowMap {}", id);
    if (bx::Object* old = _currentMap.get()) object()->world().Destroy(old);
    _currentMap = nullptr;
    std::string name = ReplaceId(mapTemplatePattern, id);
    if (!bx::Templates::Global().Exists(name)) {
        bx::Log().debug("level {}: no template \"{}\"", id, name);
        return;
    }
    bx::Log().debug("create map");
    if (bx::Object* o = Instantiate(name)) {
        o->transform.SetPosition({0, 0, 0});
        _currentMap = bx::Ref<bx::Object>(o);
    }
}

void GameplayController::SelectCharacter(int charID) {
    if (Stickman* s = _stickman.get()) object()->world().Destroy(s->object());
    _stickman = nullptr;
    _currrentSelectChar = charID;
    if (charID >= 0 && size_t(charID) < ListCharacter.size())
        if (bx::Object* o = Instantiate(ListCharacter[size_t(charID)])) {
            o->transform.SetPosition({0, 0, 0});
            _stickman = bx::Ref<Stickman>(o->GetComponentInChildren<Stickman>(true));
            if (Stickman* body = _stickman.get()) body->SetHost(&GameplayStickmanHost());
        }
    if (!_stickman) bx::Log().error("character {} cannot be created", charID);
    LoadPose(_currentSelectVehicle, false);
    if (auto* cam = Camera.get()) {
        Stickman* s = _stickman.get();
        bx::Transform* follow = s ? s->TransformToFollow() : nullptr;
        cam->Target = bx::Ref<bx::Object>(follow ? follow->object() : nullptr);
        cam->IsFollowTarget = true;
        cam->SetPositionToTarget();
    }
}

void GameplayController::SelectVehicle(int vehicleID) {
    Stickman* s = _stickman.get();
    if (!s || s->IsSimulating()) return;
    if (Vehicle* v = _vehicle.get()) object()->world().Destroy(v->object());
    _vehicle = nullptr;
    bool isNewVehicle = vehicleID != _currentSelectVehicle;
    _currentSelectVehicle = vehicleID;
    if (vehicleID == CatalogueIds::NO_VEHICLE) {
        s->object()->transform.SetPosition({0, 0, 0});
        LoadPose(CatalogueIds::NO_VEHICLE, isNewVehicle);
    } else {
        std::string name = ReplaceId(vehicleTemplatePattern, vehicleID);
        bx::Object* o = bx::Templates::Global().Exists(name) ? Instantiate(name) : nullptr;
        Vehicle* v = o ? o->GetComponentInChildren<Vehicle>(true) : nullptr;
        if (v && v->vehicleID == vehicleID) {
            o->transform.SetPosition({0, 0, 0});
            v->SetHost(&GameplayVehicleHost());
            _vehicle = bx::Ref<Vehicle>(v);
        } else {
            // The id is kept (the payout and the end panel see it) and the attempt runs without a ride.
            if (o) object()->world().Destroy(o);
            bx::Log().warn("vehicle {}: no template \"{}\" with that vehicleID; the attempt has no vehicle", vehicleID,
                           name);
        }
        LoadPose(vehicleID, isNewVehicle);
    }
}

void GameplayController::LoadPose(int vehicleID, bool isNewVehicle) {
    if (isNewVehicle || _listStickPose.empty()) {
        ResetPoseData();
        if (_poseRawData.is_array())
            _listStickPose =
                LoadStickManPoses(_poseRawData, vehicleID, bx::Templates::Global().PathOf(poseResource));
    }
    SetDollPose();
}

void GameplayController::ResetPoseData() {
    _listStickPose.clear();
    currentPose = 0;
}

void GameplayController::SetDollPose() {
    Stickman* s = _stickman.get();
    if (!s) return;
    if (currentPose < 0 || size_t(currentPose) >= _listStickPose.size()) {
        // No record for this vehicle: the body keeps the pose of its template.
        bx::Log().warn("no start pose {} for vehicle {}; the body keeps its template pose", currentPose,
                       _currentSelectVehicle);
        return;
    }
    s->SetPose(_listStickPose[size_t(currentPose)]);
    bx::Object* arrow = s->ArrowEndObject();
    if (Vehicle* v = _vehicle.get()) {
        // No launch on a vehicle: the ride's motors carry the rider, who sits where the vehicle says.
        if (arrow) arrow->SetActive(false);
        if (size_t(currentPose) < v->stickPos.size()) s->object()->transform.SetPosition(v->stickPos[size_t(currentPose)]);
    } else {
        if (arrow) arrow->SetActive(true);
        const auto& seats = s->StickPositions();
        if (size_t(currentPose) < seats.size()) s->object()->transform.SetPosition(seats[size_t(currentPose)]);
    }
}

void GameplayController::NextPose() {
    Stickman* s = _stickman.get();
    if (!s || s->IsSimulating()) return;
    int n = int(_listStickPose.size());
    currentPose = n > 0 && currentPose + 1 < n ? currentPose + 1 : 0;
    SetDollPose();
}

void GameplayController::PrevPose() {
    Stickman* s = _stickman.get();
    if (!s || s->IsSimulating()) return;
    int n = int(_listStickPose.size());
    currentPose = currentPose - 1 < 0 ? (n > 0 ? n - 1 : 0) : currentPose - 1;
    SetDollPose();
}

}  // namespace brondix
