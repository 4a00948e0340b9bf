#pragma once
// The HUD of the gameplay scene: score, best score, coins and the goal panel; the power bar's
// charge while it is held and the throw on release; reset, pause, resume and the way back to the
// menu; the pose arrows and the vehicle choice; the coin shop and lucky-coins panels and the
// coin-pack success; the flying coin of a coin picked up on the level.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/media/label.h"
#include "game/gameplay/goal.h"

namespace brondix {

class PowerBar;

class IngameUI : public bx::Component {
public:
    static constexpr float FIXED_DELTA = 0.04f;
    float delta = FIXED_DELTA;
    bool pBarDown = false;
    bx::Link<bx::Label> score, bestScore, coin;
    bx::Link<bx::Object> buttonProps, buttonOverview, PauseGroup;
    // The goal panel: its children 3, 4 and 5 carry the reward, description and progress labels.
    bx::Link<bx::Object> Goal;
    bx::Link<bx::Object> panelshopcoins;
    bool issuccesspurchase = false;
    int savedID = 0;
    int64_t savedCoin = 0;
    // The coin packs are the children of this object; each hears "ShowFirstTime" on a refresh.
    bx::Link<bx::Object> listInAppItem;
    float mul = 1;
    // The lucky-coins panel: told "ShowPanel" when something binds it, else simply shown.
    bx::Link<bx::Object> adsPanel;
    std::string flyingCoinTemplate = "fx/flying_coin";
    static constexpr int64_t MAP_COIN = 10;  // a collected level coin, credited when no flight can
    // The scene's name to go back to; empty in a run that plays the level only (the runner), where
    // the home buttons leave the player where they are.
    std::string menuScene = "MenuGame";

    // What the labels show, kept for a run without labels (the runner, tests).
    std::string scoreText, bestScoreText, coinText;
    std::string goalReward, goalDescription, goalProgress;
    bool goalShown = false;
    bool goalReached = false;  // the progress colour: reached or not
    bool propButtonShown = false;

    static constexpr bx::Color kGoalReached{53 / 255.0f, 187 / 255.0f, 12 / 255.0f, 1};
    static constexpr bx::Color kGoalOpen{204 / 255.0f, 204 / 255.0f, 204 / 255.0f, 1};
    static constexpr bx::Vec3 kOverviewWithProps{835.3f, 75, 0};
    static constexpr bx::Vec3 kOverviewAlone{667.7f, 75, 0};

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Read(bx::FieldReader& r) override;

    void OnDownPowerBar();
    void OnUpPowerBar();
    void OnClickResetPowerbar();
    void ShowScore(int64_t score, int64_t best);
    void ShowCoin();
    // timer -1: nothing; > 0: hidden again after that many seconds; 0: left shown.
    void ShowGoal(float timer, const brondix::Goal& goal);
    void HideGoal();
    void ShowPropButton(bool state);
    void PauseGame();
    void ResumeGame();
    void ToMenu();
    void NextPose();
    void PrevPose();
    void SelectVehicle(int vehicleID);
    void ShopCoins();
    void CloseShopCoins();
    void ShowWatchAds();
    // The lucky-coins panel's cancel: told "HidePanel" when something binds it, else simply hidden.
    void HideWatchAds();
    void onSuccessPurchase();
    void ShowCoinEatOnMap(bx::Vec3 spawnPosition);
    void UpdateListInAppItem();

    bool paused() const;

private:
    PowerBar* bar() const;
    void ChargeFrame();
    void CreditPurchase();
};

}  // namespace brondix
