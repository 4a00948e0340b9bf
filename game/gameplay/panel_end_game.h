#pragma once
// The end-of-attempt panel: the coins just paid and each kind of score with its count, and the
// rate dialog, which pays once per visit of the scene.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/label.h"
#include "game/gameplay/player_score.h"

namespace brondix {

class PanelEndGame : public bx::Component {
public:
    bx::Link<bx::Label> CoinText, DamageText, AirText, FlipText, BoneText, VehicleText;
    int playcount = 0;
    bx::Link<bx::Object> dialog;
    static constexpr int64_t RATE_COINS = 1000;

    // What the panel was last opened with and shows, for a run without labels (the runner, tests).
    struct Figures {
        PlayerScore score;
        int airTime = 0, flipTimes = 0, boneCount = 0, partCount = 0;
        int selectedID = 0, vehicleID = -1, additionalCoin = 0;
        int64_t coins = 0;  // the coin line
        std::string coinLine, damageLine, airLine, flipLine, boneLine, vehicleLine;
        bool vehicleRowShown = false;
    };
    std::optional<Figures> last;
    bool shown = false;

    void OnCreate() override;
    void Read(bx::FieldReader& r) override;

    void OpenPanelEndGame(const PlayerScore& score, int airTime, int flipTimes, int boneCount, int partCount,
                          int _selectedID, int _currentSelectVehicle, int additionalCoin);
    void HidePanelEndGame();
    void ShowRateDialog() { ++playcount; }
    void Rate();
    void Later();
    void Never();

private:
    void HideDialog();
    bool _rated = false;
};

}  // namespace brondix
