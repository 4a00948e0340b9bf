#pragma once
// The rewards' game content: the wheel's slots, its spin price and first free spins
// (rewards/lucky_spin), the six rungs of the daily ladder (rewards/daily_bonus) and the coin packs
// of the menu's coin shop (rewards/coin_packs).
//
// A missing or damaged file is logged once and reads as a safe stand-in: a wheel of one coin slot
// that pays nothing and a spin price no count reaches, rungs of 0 coins, no packs. Nothing is ever
// granted by mistake and no stored progress is touched.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "game/common/shop_types.h"

namespace brondix {

struct SlotContent {
    SLOT_TYPE sType = SLOT_TYPE::COIN;
    int num = 0;        // coins of a COIN slot; unused for the item kinds
    float winrate = 0;  // base chance, percent
};

struct WheelContent {
    std::vector<SlotContent> slots;
    int spinPrice = 0;
    int freespinturns = 0;
};

struct CoinPackContent {
    int id = 0;         // 0 to 9: the pack's first-time marker
    int64_t coins = 0;  // paid on the success path, doubled the first time
};

class RewardContent {
public:
    static constexpr const char* kWheelFile = "rewards/lucky_spin";
    static constexpr const char* kDailyFile = "rewards/daily_bonus";
    static constexpr const char* kPacksFile = "rewards/coin_packs";
    static constexpr int kRungs = 6;
    static constexpr int kPackIds = 10;

    static const WheelContent& Wheel();
    static const std::vector<int>& DailyPrizes();  // always kRungs entries
    static const std::vector<CoinPackContent>& Packs();

    // Reads the files again, from the content folder in use now.
    static void Reload();
};

// Every fault of one of the three documents, each naming `file` and the JSON path inside it.
std::vector<std::string> CheckWheelDocument(const nlohmann::json& doc, const std::string& file);
std::vector<std::string> CheckDailyDocument(const nlohmann::json& doc, const std::string& file);
std::vector<std::string> CheckPacksDocument(const nlohmann::json& doc, const std::string& file);

}  // namespace brondix
