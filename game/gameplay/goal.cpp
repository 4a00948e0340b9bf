/*
 * Builds a goal from a kind and a level: a table row gives the target, which grows by a fixed step
 * per level, and the same row's text is filled with that number. The target stays a float for
 * comparison, while the progress text shows whole numbers. The constructor settles everything, and
 * only Reward can be changed afterwards.
 */
#include "game/gameplay/goal.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "game/common/global_parameters.h"

namespace brondix {

namespace {

struct Rung {
    int64_t base, step, cap;
    const char* format;
};

// In ladder order, kinds 1 to 12.
const Rung kLadder[] = {
    {GlobalParameters::BASE_SCORE, GlobalParameters::LEVEL_SCORE, GlobalParameters::MAX_SCORE, "获得 {0} 分数"},
    {GlobalParameters::BASE_BONE, GlobalParameters::LEVEL_BONE, GlobalParameters::MAX_BONE, "骨折 {0} 次"},
    {GlobalParameters::BASE_FLIP, GlobalParameters::LEVEL_FLIP, GlobalParameters::MAX_FLIP, "翻转 {0} 次"},
    {GlobalParameters::BASE_AIR, GlobalParameters::LEVEL_AIR, GlobalParameters::MAX_AIR, "空中飞 {0} 秒"},
    {GlobalParameters::BASE_VEHICLE_PARTS, GlobalParameters::LEVEL_VEHICLE_PARTS, GlobalParameters::MAX_VEHICLE_PARTS,
     "弄碎 {0} 车辆"},
    {GlobalParameters::BASE_WITHOUT_VEHICLE, GlobalParameters::LEVEL_WITHOUT_VEHICLE,
     GlobalParameters::MAX_WITHOUT_VEHICLE, "获得 {0} 分数在没有车辆的情况下"},
    {GlobalParameters::BASE_VELOCITY, GlobalParameters::LEVEL_VELOCITY, GlobalParameters::MAX_VELOCITY,
     "速度达到 {0} km/h"},
    {GlobalParameters::BASE_TNT, GlobalParameters::LEVEL_TNT, GlobalParameters::MAX_TNT, "爆炸 {0} 炸药"},
    {GlobalParameters::BASE_ARROWS, GlobalParameters::LEVEL_ARROWS, GlobalParameters::MAX_ARROWS, "被箭击中 {0} 次"},
    {GlobalParameters::BASE_SAWS, GlobalParameters::LEVEL_SAWS, GlobalParameters::MAX_SAWS, "被电锯击中 {0} 次"},
    {GlobalParameters::BASE_ALIVE, GlobalParameters::LEVEL_ALIVE, GlobalParameters::MAX_ALIVE,
     "获得 {0} 分数在没有头部骨折的情况下"},
    {GlobalParameters::BASE_METERS, GlobalParameters::LEVEL_METERS, GlobalParameters::MAX_METERS, "移动 {0} 米"},
};

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Casting a float outside the int64 range is undefined, so large values are pinned to the ends
// first, and NaN and infinities become 0. In range, 2.7 gives 2 and -2.7 gives -2.
int64_t Trunc64(float v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(double(v));
    if (t >= 9.2e18) return INT64_MAX;
    if (t <= -9.2e18) return INT64_MIN;
    return int64_t(t);
}

}  // namespace

std::string ShortestDecimal(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    // to_chars may choose exponent form for large round numbers; the goal texts want plain digits.
    if (s.find('e') != std::string::npos) {
        // For example 1000000 comes out first as 1e+06 and is rewritten here in full; should that
        // fail, the exponent text stays.
        auto [e2, ec2] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        if (ec2 == std::errc()) s.assign(buf, e2);
    }
    return s;
}

// A kind outside 1 to 12 has no table row: the target stays 0 and the text is empty but for the
// suffix, though Reward is still set. Kind 3 at level 2 pays (3 + 2) * 10 = 50.
Goal::Goal(GoalType type, int level, bool inOneDismount) : _type(type), _inOneDismount(inOneDismount) {
    int kind = int(type);
    Reward = (kind + level) * 10;
    if (kind >= 1 && kind <= 12) {
        const Rung& r = kLadder[kind - 1];
        // With a base of 100, a step of 50 and a cap of 200, level 3 gives 250, which is cut to
        // 200 only when inOneDismount was passed as true.
        int64_t amount = r.base + r.step * int64_t(level);
        if (inOneDismount && amount > r.cap) amount = r.cap;
        _amount = float(amount);
        if (type == GoalType::Velocity) _inOneDismount = true;
        _description = Replace(r.format, "{0}", ShortestDecimal(_amount));
    }
    if (_inOneDismount) _description += " 立刻";
}

std::string Goal::GetAmountDescription(float amount) const {
    return fmt::format("({}/{})", Trunc64(amount), Trunc64(_amount));
}

}  // namespace brondix
