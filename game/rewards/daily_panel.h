#pragma once
// The daily bonus: on the first menu visit of a new calendar day a dialog offers the next rung of
// a ladder of six coin prizes. The panel that draws it binds its widgets to the view fields.
#include <array>
#include <string>
#include <vector>

#include "game/progress/text_codec.h"
#include "game/rewards/reward_content.h"

namespace brondix {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Rgba&) const = default;
};

class ItemBonus {
public:
    std::string lbAmount, lbDay;
    Rgba amountColour, dayColour;
    int amount = 0;
    bool locker = false;
    bool tick = false;

    void ShowItem(int amount, int day, int today);
};

class DailyPanel {
public:
    explicit DailyPanel(std::vector<int> prizes = RewardContent::DailyPrizes());

    std::vector<int> dailyPrizes;
    std::array<ItemBonus, RewardContent::kRungs> listItems;
    bool dialog = false;
    std::string cointextmenu;
    int todayPrize = 0;

    // The start-up check against the device's local date: opens the dialog and stores the record
    // when `today` is later than the stored day. True when the dialog opened.
    bool DayCheck(const Date& today);
    void Show(int day);
    void TakePrize();
    // The rung the dialog offered, -1 when it did not open.
    int offered = -1;
};

// The stored record "D:M:Y:i", or an error when it is not four integers forming a valid date and
// a rung from 0 to 5.
struct DailyRecord {
    Date last;
    int rung = 0;
};
bx::Result<DailyRecord> ParseDailyRecord(const std::string& text);
std::string DailyRecordText(const DailyRecord& record);

}  // namespace brondix
