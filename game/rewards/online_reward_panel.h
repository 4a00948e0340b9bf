#pragma once
// The online-time reward drawn in the menu: the gift box with its running clock and its marker,
// and the dialog with one tile per stage over either the clock or the collect button. The rules
// are OnlineReward's; this binds them to the widgets and feeds the clock with game time.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/media/label.h"
#include "game/rewards/online_reward.h"

namespace brondix {

// One stage's tile: its prize, its time and the tick of a stage reached.
class OnlineItemTile : public bx::Component {
public:
    bx::Link<bx::Label> lbPrize, lbTime;
    bx::Link<bx::Object> tick;
    bx::Link<bx::Object> nen;  // the background, left as the scene draws it

    void Show(const OnlineItem& item);
    void Read(bx::FieldReader& r) override;
};

class OnlineRewardPanel : public bx::Component {
public:
    OnlineReward reward;

    bx::Link<bx::Object> dialog;
    bx::Link<bx::Object> listItem;  // its OnlineItem tiles, in stage order
    bx::Link<bx::Object> tingObject;
    bx::Link<bx::Object> collectBox;  // the collect button
    bx::Link<bx::Label> title, collectLabel, minLabel, secLabel, minLabelOut, secLabelOut;
    bx::Link<bx::Object> timeRunOBJ;
    bx::Link<bx::Label> lbCoin;
    bx::Link<bx::Object> giftBox;
    // Told "ShowCoin" after a collection: the scene's coin counter.
    bx::Link<bx::Object> coinCounter;

    // The gift box's shake: a swing of this many degrees each way that dies away, repeated after
    // a short rest.
    static constexpr float kShakeDegrees = 20;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeDelay = 0.25f;

    void ShowDiaglog();
    void Collect();
    void Hide();
    bool shaking() const { return _shaking; }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Read(bx::FieldReader& r) override;

private:
    void Sync();
    void Shake(bool on);
    bool _shaking = false;
};

}  // namespace brondix
