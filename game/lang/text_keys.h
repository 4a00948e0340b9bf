/*
 * Expands one macro list into the TextKey enumeration and into the number of keys;
 * language_data.cpp expands it once more into the names. A key's value is its place in the list,
 * so inserting one renumbers those after it, while the language file is unaffected because it goes
 * by name.
 */
#pragma once
// The keys of the localised texts, in the order they are declared. One list serves the
// enumeration and the names the language file is written with, so the two cannot drift apart.
#include <cstdint>

// X is applied to each name in turn, so a name must be a valid identifier and appear once. Each
// line but the last needs its closing backslash.
#define BRONDIX_TEXT_KEYS(X)                                                                                      \
    X(BRONDIX) X(PLAY) X(REPLAY) X(MORE_GAMES) X(EXIT) X(CONFIRM_EXIT) X(YES) X(NO) X(OK) X(CANCEL) X(MAP_SELECT) \
    X(BACK) X(CONFIRM_BUY_MAP) X(SHOP_COIN) X(DAILY_BONUS) X(DAY) X(TODAY) X(SCORE) X(BEST) X(PREV_POSE)        \
    X(NEXT_POSE) X(CHARACTER) X(VEHICLE) X(PROPS) X(START) X(RESET) X(EJECT) X(DONE) X(OVERVIEW)                 \
    X(COINS_EARNED) X(DAMAGE_SCORE) X(AIR_TIME_SCORE) X(FLIP_SCORE) X(BONE_BREAKING_SCORE)                       \
    X(VEHICLE_BREAKING_SCORE) X(AGAIN) X(TO_LEVELS) X(TITLE_PAUSE) X(RESUME) X(TRY_YOUR_LUCK) X(WATCH)          \
    X(PANEL_CHARACTER) X(PANEL_VEHICLE) X(PANEL_PROP) X(DO_YOU_WANT_TO_BUY) X(NONE) X(BIG) X(ZOMBIE) X(PRIMAL)   \
    X(COWBOY) X(WHEEL_CHAIR) X(BED) X(TABLE) X(SHOP_CART) X(TRUCK) X(TUK_TUK) X(SCOOTER) X(MOTOBIKE) X(TROLLEY) \
    X(ROLLERS) X(CRANE) X(IOS_BED) X(IOS_CHAIR) X(IOS_FITBALL) X(IOS_JEEP) X(IOS_SKATE) X(IOS_SPORTBIKE)        \
    X(IOS_SPORTCAR) X(SMALL_RAMP) X(MEDIUM_RAMP) X(BIG_RAMP) X(TNT) X(TNT3) X(ARROW_TURRET) X(BRICK_WALL)        \
    X(CINDER_BRICK_WALL) X(STEAM) X(SAW) X(SCORE_POINTS) X(BREAK_BONES) X(MAKE_FLIPS) X(HOLD_AIR)                \
    X(BREAK_VEHICLE_PARTS) X(SCORE_WO_VEHICLE) X(REACH_VELOCITY) X(EXPLODE_TNT) X(GET_HIT_FROM_ARROW)            \
    X(GET_HIT_FROM_SAW) X(SCORE_WO_HEAD_BREAK) X(MOVE_DISTANCE) X(AT_ONCE) X(COLLECT) X(FIRST_TIME)              \
    X(ONLINE_REWARD) X(SALE) X(RATENOW) X(RATELATER) X(NEVERRATE) X(LIKEGAME) X(LIKEGAMEDESC)

namespace brondix {

// One byte leaves room above the last key, 99, for the value 100 that the menu's table uses as
// "not filled".
enum class TextKey : uint8_t {
#define BRONDIX_TEXT_KEY_ENUM(name) name,
    BRONDIX_TEXT_KEYS(BRONDIX_TEXT_KEY_ENUM)
#undef BRONDIX_TEXT_KEY_ENUM
};

// Becomes 0 +1 +1 and so on, with one +1 for each key.
inline constexpr int kTextKeyCount = 0
#define BRONDIX_TEXT_KEY_COUNT(name) +1
    BRONDIX_TEXT_KEYS(BRONDIX_TEXT_KEY_COUNT)
#undef BRONDIX_TEXT_KEY_COUNT
    ;

// Stops the build when a key is added or removed until the number here is changed too.
static_assert(kTextKeyCount == 100, "the table has one hundred keys");

}  // namespace brondix
