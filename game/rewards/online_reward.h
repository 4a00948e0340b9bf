#pragma once
// The online-time reward: a clock of time played today, six stages on it, and a dialog that pays
// every stage reached since the last collection. The panel binds its widgets to the view fields
// and feeds the clock with game time.
#include <array>
#include <string>

#include "engine/core/result.h"
#include "game/progress/text_codec.h"

namespace brondix {

// The stored day-and-stage record under "OnlineReward": "day:month:year:stage".
class OnlineStage {
public:
    OnlineStage(const Date& day, int stage) : onlineDay(day), stage(stage) {}
    // Four integers forming a valid date and a stage from 0 to 6, or an error.
    static bx::Result<OnlineStage> FromText(const std::string& text);

    Date onlineDay;
    int stage = 0;

    void UpdateStage(int newStage);
    void Save() const;
    std::string ToString() const;
};

struct OnlineItem {
    std::string lbPrize, lbTime;
    bool tick = false;
    bool lbTimeShown = true;

    void SetItem(int prize, int min, int sec, bool done);
};

class OnlineReward {
public:
    static constexpr int kStages = 7;
    std::array<int, kStages> timeStage{0, 600, 1200, 1800, 2400, 3000, 3600};
    std::array<int, kStages> rewardStage{0, 100, 200, 300, 500, 800, 1300};
    int currentTime = 0;
    int savedStage = 0;

    // What the dialog and the gift box show.
    bool dialog = false;
    std::array<OnlineItem, kStages - 1> listItem;
    bool tingObject = false;
    bool collectBox = false;
    bool collectLabelShown = false;
    bool timeRunOBJ = true;
    std::string title, collectLabel, minLabel, secLabel;  // the gift box shows the same clock
    std::string lbCoin;
    bool giftBoxShaking = false;
    bool coinLabelWhite = false;
    bool timerRunning = false;
    bool active = false;  // false when the stored record could not be read

    // Start-up at the device's date, `elapsed` whole game seconds after the application started.
    void Start(const Date& today, double elapsed);
    // Feeds the repeating timer with game time.
    void Tick(float dt);
    void increaseTime();

    int CheckTime(int cTime) const;
    bool hasReward() const;
    void ShowCollect(int currentStage);
    void ShowTime();
    void ShowDiaglog();
    // Pays the reached stages; returns the coins paid.
    int64_t Collect();
    void Hide();
    void RungBox() { giftBoxShaking = true; }
    void NgungRungBox() { giftBoxShaking = false; }

    // The stored stage, or -1 when the record is unreadable.
    int StoredStage() const;

private:
    void FillItems();
    float _untilTick = 0;
};

}  // namespace brondix
