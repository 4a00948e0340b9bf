#pragma once
// The HUD the controller talks to, as small components: the score and goal panel, the power bar
// and the end panel. Each keeps what it was told so that a headless run (and a test) can read it,
// and shows it on the labels and images the scene links.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/image.h"
#include "engine/media/label.h"
#include "game/gameplay/goal.h"
#include "game/gameplay/player_score.h"

namespace brondix {

// The HUD: score, best score, coins and the goal panel.
class IngameUI : public bx::Component {
public:
    std::string scoreText, bestScoreText, coinText;
    std::string goalReward, goalDescription, goalProgress;
    bool goalShown = false;
    bool goalReached = false;  // the progress label's colour: reached or not

    void OnCreate() override;
    virtual void ShowScore(int64_t score, int64_t best);
    virtual void ShowCoin();
    // timer -1: nothing; > 0: hide the panel after that many seconds; 0: leave it shown.
    virtual void ShowGoal(float timer, const Goal& goal);
    virtual void HideGoal();
    virtual void ShowPropButton(bool state) { propButtonShown = state; }
    bool propButtonShown = false;
    // A collected level coin: a coin flies from where its template stands to `coinFlightEnd` (the
    // coin counter, local to the HUD) and its landing credits it. spawnPosition (the collected
    // coin's offset from the screen centre) is not used.
    virtual void ShowCoinEatOnMap(bx::Vec3 spawnPosition);
    std::string flyingCoinTemplate = "fx/flying_coin";
    bx::Vec3 coinFlightEnd{424, 312, 0};
    float coinFlightTime = 0.8f;

    // Optional labels that show the texts above (the scene links them).
    bx::Link<bx::Label> scoreLabel, bestLabel, coinLabel, goalLabel;
    void Read(bx::FieldReader& r) override;
    void LateUpdate() override;
};

// The charge meter. The bar's value is its fill, 0..1.
class PowerBar : public bx::Component {
public:
    float Value() const { return _value; }
    virtual void SetValue(float v);
    virtual void HideStart() { startShown = false; resetShown = true; }
    virtual void HideReset() { startShown = true; resetShown = false; }

    // One frame of charging while the bar is held: returns the new value, updates the direction.
    static float ChargeStep(float value, float& mul);
    // The value after holding the bar for `frames` frames from `start`.
    static float ValueAfterHold(int frames, float start = 0);

    bool startShown = true, resetShown = false;

    // Optional fill image that shows the value, and a hint shown while the start hint is.
    bx::Link<bx::Image> fill;
    bx::Link<bx::Object> startHint;
    void Read(bx::FieldReader& r) override { r("fill", fill)("startHint", startHint); }
    void LateUpdate() override;

private:
    float _value = 0;
};

// The end-of-attempt panel: what it was opened with, and the lines it shows.
class PanelEndGame : public bx::Component {
public:
    struct Figures {
        PlayerScore score;
        int airTime = 0, flipTimes = 0, boneCount = 0, partCount = 0;
        int selectedID = 0, vehicleID = -1, additionalCoin = 0;
        int64_t coins = 0;  // the coin line
    };
    virtual void OpenPanelEndGame(const PlayerScore& score, int airTime, int flipTimes, int boneCount,
                                  int partCount, int _selectedID, int _currentSelectVehicle, int additionalCoin);
    virtual void HidePanelEndGame() { shown = false; }

    std::optional<Figures> last;
    bool shown = false;
    int playcount = 0;

    // Optional panel object and the label that lists the figures.
    bx::Link<bx::Object> panel;
    bx::Link<bx::Label> figuresLabel;
    void Read(bx::FieldReader& r) override { r("panel", panel)("figuresLabel", figuresLabel); }
    void LateUpdate() override;
};

}  // namespace brondix
