#pragma once
// The one controller of the gameplay scene: it owns the attempt (level, character, vehicle,
// score, goal) and runs it through PREPARE, SIMULATING, COUNTENDGAME and ENDGAME. Everything in
// the scene reaches it through `instance`.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/common/catalogue_ids.h"
#include "game/common/game_state.h"
#include "game/fx/camera_follow.h"
#include "game/fx/particle_controller.h"
#include "game/gameplay/goal.h"
#include "game/gameplay/ingame_ui.h"
#include "game/gameplay/item_panel.h"
#include "game/gameplay/panel_end_game.h"
#include "game/gameplay/power_bar.h"
#include "game/gameplay/player_score.h"
#include "game/level/cloud_gene.h"
#include "game/level/map.h"
#include "game/level/prop_place.h"
#include "game/level/props.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_pose.h"
#include "game/vehicle/vehicle.h"

namespace brondix {

class GameplayController : public bx::Component {
public:
    static GameplayController* instance;

    // Scene references.
    bx::Link<bx::Object> OnlinePanel, resetLock, uiobjects, GroupBar, ButtonPause, buttonAds, GroupPrepare,
        GroupSimulate, groupHideOverview;
    bx::Link<CameraFollow> Camera;
    bx::Link<PowerBar> pBar;
    bx::Link<IngameUI> gameUI;
    bx::Link<PanelEndGame> panelEnd;
    bx::Link<ParticleController> particleCtrller;
    // The character, vehicle and prop lists; and the three cloud layers (a missing one is skipped).
    bx::Link<ItemPanel> charUI, vehicleUI, propsUI;
    bx::Link<CloudGene> level0, level1, level2;

    // Templates: the count-down digit, the levels, vehicles and props by id ("{id}" is replaced;
    // the made object's own id must match), the characters by id.
    std::string countText = "fx/count_text";
    std::string mapTemplatePattern = "levels/map_{id}";
    std::string vehicleTemplatePattern = "vehicles/vehicle_{id}";
    std::string propTemplatePattern = "props/prop_{id}";
    std::vector<std::string> ListCharacter = {"characters/stickman_0", "characters/stickman_1",
                                              "characters/stickman_2", "characters/stickman_3",
                                              "characters/stickman_4"};
    std::string poseResource = "StickManPose";

    float timer = 0;
    int coinsCollected = 0;
    int currentPose = 0;
    bool overviewing = false;
    PlayerScore score;
    std::optional<Goal> _currentGoal;
    // One entry per prop place of the level, kept for the whole visit: the player's props.
    std::vector<bx::Ref<Props>> listPlacedProps;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Read(bx::FieldReader& r) override;

    // State.
    bool CheckState(GameState::State s) const { return _currentState == s; }
    void ChangeState(GameState::State s) { _currentState = s; }
    GameState::State state() const { return _currentState; }

    // The attempt.
    void StartPush();
    void EndMove();
    void StartMove();
    void EndGame();
    void Eject();
    void HideEject();
    void RungRungRung();
    void CreatCountText(const std::string& content);
    void Overview();
    void OnCameraMoving(float updatingValue);
    void OnlineClick();
    void ResetVideo();
    void ResetVideo_CallBack();
    void ShowAdsButton();
    void HideAdsButton();
    void ShowGroupPrepare();
    void ShowGroupSimulate();
    void HideGroups();
    void StartRecordGame() {}
    void StopRecordGame() {}
    void ReplayPrevious() {}
    void SaveReplayToDevice() {}

    // Score.
    void addScore(int amount, PlayerScore::ScoreType type);
    // The stored best of this level; none (and a log line) when the stored table cannot be read.
    std::optional<int64_t> getMapBestScore();
    bool setMapBestScore(int64_t value);

    // Goals.
    void CreateGoal(int currentLevel, uint8_t currentProg, bool isOnce, float timer);
    void LoadNewGoalData();
    void AddGoal(float amount, GoalType type);
    bool CheckGoal(float amount, const Goal& goal);

    // Preparation and the choices before the throw.
    void PrepareGame();
    void ResetPose();
    void CleanArea();
    void ShowMap(int id);
    void CloudGenerate();
    void StartCharacter();
    void StartVehicle();
    void SelectCharacter(int charID);
    void SelectVehicle(int vehicleID);
    void LoadPose(int vehicleID, bool isNewVehicle);
    void ResetPoseData();
    void SetDollPose();
    void NextPose();
    void PrevPose();
    void StartProp();
    void DoneProp();
    void PlaceProp(int propID, PropPlace* place);
    // The prop template of an id, or an empty name when the catalogue has none.
    std::string GetProps(int propID);
    // A tapped prop place opens the prop list for itself.
    void ShowPropList(PropPlace& place);
    // A level coin was picked up: the HUD's flying coin, from this offset from the screen centre.
    void CoinPickedUp(bx::Vec3 spawnPosition);

    Vehicle* GetVehicle() const { return _vehicle.get(); }
    void SetVehicle(Vehicle* v) { _vehicle = bx::Ref<Vehicle>(v); }
    Stickman* stickman() const { return _stickman.get(); }
    Map* currentMap() const { return _currentMap.get(); }
    bx::Object* currentMapObject() const { return _currentMapObject.get(); }
    int selectedID() const { return _selectedID; }
    int currentSelectVehicle() const { return _currentSelectVehicle; }
    int currentSelectChar() const { return _currrentSelectChar; }
    int endMoveCount() const { return _endMoveCount; }
    bool isBestScore() const { return _isBestScore; }
    double startTime() const { return _startTime; }
    float simulateDuration() const { return _simulateDuration; }
    const nlohmann::json& poseRawData() const { return _poseRawData; }
    size_t poseCount() const { return _listStickPose.size(); }

    // How the last attempt ended and what it paid, for the runner and the tests.
    enum class EndReason { None, Rest, Time };
    EndReason lastEndReason = EndReason::None;
    double lastEndTime = 0;
    int64_t lastPayout = 0;
    bool lastGoalMet = false;
    float lastGoalBanked = 0;

    // Level coins picked up this attempt (each credits its coins when its flight ends).
    int levelCoinsPicked = 0;
    // Every goal amount reported this attempt, by kind (1 to 12), whatever the current goal.
    std::array<float, 13> attemptGoals{};

private:
    bx::Routine CountDown();
    void CreateCharacter(int charID);
    bx::Ref<bx::Object> FollowTarget() const;
    void FollowCharacter();
    // The view moves of the overview and the prop-placing view, and their end.
    void MoveCameraTo(bx::Vec3 centre, float ortho);
    void StopCameraMove();
    void LoadPoseFile();
    bx::Object* Instantiate(const std::string& name);
    void SetShown(bx::Link<bx::Object>& link, bool on);
    void RefreshCoins();

    bx::Ref<Stickman> _stickman;
    bx::Ref<Vehicle> _vehicle;
    bx::Ref<bx::Object> _currentMapObject;
    bx::Ref<Map> _currentMap;  // the level object's root component, if it has one
    int _selectedID = 0;
    int _currentSelectVehicle = CatalogueIds::NO_VEHICLE;
    int _currrentSelectChar = 0;
    GameState::State _currentState = GameState::State::PREPARE;
    std::vector<StickManPose> _listStickPose;
    nlohmann::json _poseRawData = nlohmann::json::array();
    bool _isBestScore = false;
    float _simulateDuration = 90;
    double _startTime = 0;
    int _endMoveCount = 4;
    bool _bestUnreadableLogged = false;
};

}  // namespace brondix
