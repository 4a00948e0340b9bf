/*
 * Decides whether a daily bonus is due and pays it on request. DayCheck compares the stored date
 * with today's, fills the view fields through Show and stores the next rung. TakePrize later
 * credits the amount that Show put in todayPrize, so it depends on that call.
 */
#include "game/rewards/daily_panel.h"

#include "engine/core/log.h"
#include "game/lang/language_data.h"
#include "game/progress/game_config.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {
const Rgba kGrey{0.5f, 0.5f, 0.5f, 1};
const Rgba kBlack{0, 0, 0, 1};
const Rgba kTodayBrown{86 / 255.0f, 33 / 255.0f, 10 / 255.0f, 1};
}  // namespace

// "7:3:2024:5" gives the date fields 7, 3, 2024 and rung 5. Fields after the fourth are not looked
// at.
bx::Result<DailyRecord> ParseDailyRecord(const std::string& text) {
    const auto fields = SplitFields(text);
    if (fields.size() < 4) return bx::Error{"\"" + text + "\" is not day:month:year:rung"};
    int v[4];
    for (size_t k = 0; k < 4; ++k) {
        auto n = ParseInt32(fields[k]);
        if (!n) return bx::Error{"\"" + text + "\" is not day:month:year:rung"};
        v[k] = n.value();
    }
    DailyRecord r{{v[0], v[1], v[2]}, v[3]};
    if (!IsValidDate(r.last)) return bx::Error{"\"" + text + "\" holds no real date"};
    if (r.rung < 0 || r.rung >= RewardContent::kRungs) return bx::Error{"\"" + text + "\" holds no rung from 0 to 5"};
    return r;
}

std::string DailyRecordText(const DailyRecord& r) {
    return DateToString(r.last) + ":" + std::to_string(r.rung);
}

// `day` and `today` are rungs counted from 0, not dates. With today at 4, rung 2 is ticked and its
// label ends in 3.
void ItemBonus::ShowItem(int a, int day, int today) {
    amount = a;
    lbAmount = std::to_string(a);
    locker = false;
    const int lang = GameConfig::LanguageIndex();
    if (day == today) {
        lbDay = LanguageData::Text(TextKey::TODAY, lang);
        amountColour = kBlack;
        dayColour = kTodayBrown;
        return;
    }
    tick = day < today;
    lbDay = LanguageData::Text(TextKey::DAY, lang) + " " + std::to_string(day + 1);
    amountColour = dayColour = kGrey;
}

DailyPanel::DailyPanel(std::vector<int> prizes) : dailyPrizes(std::move(prizes)) {
    // Pads with zeros or cuts to the ladder's length, so Show can index a prize for each rung.
    dailyPrizes.resize(RewardContent::kRungs, 0);
}

bool DailyPanel::DayCheck(const Date& today) {
    const std::string stored = PlayerData::CurrentDailyBonus();
    auto record = ParseDailyRecord(stored);
    if (!record) {
        bx::Log().warn("daily bonus: the stored record {}; no bonus is offered and the record is left as it is",
                       record.error());
        return false;
    }
    bx::Log().debug("daily bonus: today {}, last {}", DateToString(today), DateToString(record->last));
    // A second visit on the same day, or a clock set back, offers nothing and leaves the record
    // alone.
    if (!IsEarlier(record->last, today)) return false;
    Show(record->rung);
    // Rung 4 leads to 5, and 5 back to 0. The number of days missed plays no part. The record
    // moves on when the bonus is offered, not when it is claimed.
    const int next = record->rung + 1 < RewardContent::kRungs ? record->rung + 1 : 0;
    PlayerData::SetCurrentDailyBonus(DailyRecordText({today, next}));
    return true;
}

void DailyPanel::Show(int day) {
    if (day < 0 || day >= RewardContent::kRungs) return;
    dialog = true;
    for (int k = 0; k < RewardContent::kRungs; ++k) listItems[size_t(k)].ShowItem(dailyPrizes[size_t(k)], k, day);
    todayPrize = dailyPrizes[size_t(day)];
    offered = day;
}

void DailyPanel::TakePrize() {
    if (!dialog) return;  // the claim button lives on the dialog: one claim per opening
    PlayerData::AddCoin(todayPrize);
    cointextmenu = std::to_string(PlayerData::Coin());
    dialog = false;
}

}  // namespace brondix
