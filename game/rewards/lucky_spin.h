#pragma once
// The prize wheel's logic: the free-spin clock, the three ways to spin, the odds of each slot, the
// draw, the spin that slows down onto the prize slot, the grant and the lamps' blink. The panel
// that draws it binds its widgets to the view fields below and forwards its buttons, its physics
// steps, a real-time second and its real-time frames; nothing here touches a widget.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/rewards/reward_content.h"
#include "game/rewards/spin_slot.h"

namespace bx {
class Object;
class Random;
}  // namespace bx

namespace brondix {

class LuckySpinUI {
public:
    // The marker LastTimeFreeSpin holds while a free spin waits.
    static constexpr float kFreeSpinWaiting = -18.121996f;

    LuckySpinUI(bx::Random& random, const WheelContent& wheel = RewardContent::Wheel());

    std::vector<SpinSlot> slots;
    int spinPrice = 0;
    int freespinturns = 0;
    float freespinduration = 1200;
    bool spinning = false;
    float baseSpeed = 250;  // degrees per second
    int phase = 0;
    float spinSpeed = 0;
    std::vector<int> cseed{1, 2, 3, 4}, cprice{35000, 75000, 15000, 30000};
    std::vector<int> vseed{18, 12, 14, 10, 16, 2, 5, 15, 13, 11};
    std::vector<int> vprice{500, 5000, 2000, 100000, 15000, 5000, 15000, 40000, 25000, 50000};
    std::vector<int> pseed{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> pprice{1000, 1000, 1500, 2500, 5000, 7500, 10000, 15000, 20000, 25000};
    std::vector<int> mseed{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    std::vector<int> mprice{1000,   10000,  15000,  5000,   20000,  25000,  35000,  50000,   75000,    100000, 150000,
                            175000, 250000, 300000, 350000, 450000, 600000, 750000, 1000000, 20000000, 4000000};

    // What the panel shows.
    struct View {
        bool panel = false;
        bool groupPayToSpin = true;
        bool groupFreeSpin = false;
        bool tickicon = false;
        bool timerTweenForward = false;  // the countdown sits in its "free spin ready" place
        std::string lbTimeLeft;
        std::string sprsang = "spindenled";  // the lamp ring
        bool trathuong = false;              // the prize display
        std::string sprIcon, lbName;
        bool backButtonTaps = true;
        bool coinLabelWhite = false;  // the menu's coin label while the panel is open
        float wheel = 0;              // the wheel's turn, degrees counter-clockwise
        float phatsang = 0;           // the glow behind the wheel, degrees
    } view;

    // Called whenever coins change, for the scene's coin counter.
    std::function<void()> onCoinsChanged;
    // The object the host's "SpinVideo" reply goes back to (the panel's).
    bx::Object* hostCaller = nullptr;

    // The panel object starts: the countdown begins at 0 of the game clock.
    void Start();
    // Once a real-time second, with the game clock.
    void OnSecond(double now);
    void ShowTimeLeft(double now);

    void ShowLuckySpin();
    void HideLuckySpin(double now);
    void ShowTraThuong() { view.trathuong = true; }
    void HideTraThuong() { view.trathuong = false; }

    void SpinWithCoin();
    void SpinWithVideo();
    void SpinWithFree();
    // A spin without any charge (also the reply to a watched "SpinVideo").
    void StartSpin();

    // The spin's routine: turning on physics steps, blinking on real time.
    void FixedStep(float dt);
    void RealTime(float realDt, double now);
    // Per frame: the glow turns 20 degrees a second of frame time.
    void Update(float frameDt) { view.phatsang = std::fmod(view.phatsang + 20 * frameDt, 360.0f); }

    void PrepareReward();
    // The index of the drawn slot: the first whose running sum of rates passes the draw. A draw
    // past every slot takes the first slot, or the first coin slot when the first has no item left;
    // -1 (nothing) when neither can pay.
    int getRandomPrize();
    void Reward(const SpinSlot& prize);

    // The slot of the running (or last) spin; -1 before the first, or when nothing was granted.
    int savePrize = -1;
    // The slot's place on screen, relative to the wheel's centre (unit length).
    void SlotDirection(const SpinSlot& slot, float& x, float& y) const;
    // Degrees from the pointer to the slot's centre, -180 to 180.
    float OffPointer(const SpinSlot& slot) const;
    // True once the running spin granted its prize.
    bool granted() const { return _granted; }

private:
    void Finish(double now);
    void PoolFor(SLOT_TYPE t, const std::vector<int>*& seed, const std::vector<int>*& price) const;

    bx::Random& _random;
    bool _routine = false;  // the spin routine runs
    bool _granted = false;
    float _remaining = 0, _target = 2;
    int _blinks = 0;
    float _blinkWait = 0;
};

}  // namespace brondix
