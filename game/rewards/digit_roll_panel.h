#pragma once
// The lucky-coins panels drawn: three digit boxes that roll for two seconds after a watched video
// and then show the coins won. `WatchAdsTryLuck` is the HUD's (it shows and hides its own
// object), `PanelWatchAdsMenu` the menu's (it shows and hides `panel`).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/media/label.h"
#include "game/rewards/video_coins.h"

namespace brondix {

class DigitRollPanel : public bx::Component {
public:
    bx::Link<bx::Label> one, two, three;
    bx::Link<bx::Object> panel;  // the menu's panel; the HUD's twin is its own object
    // Told "ShowCoin" after a credit: the scene's coin counter.
    bx::Link<bx::Object> coinCounter;
    // Captions filled in the player's language (optional).
    bx::Link<bx::Label> lbTitle, lbWatch, lbCancel;

    DigitRoll& roll();
    void ShowPanel();
    void HidePanel();

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Read(bx::FieldReader& r) override;

protected:
    virtual std::unique_ptr<DigitRoll> Make(bx::Random& random) = 0;
    virtual bx::Object* PanelObject() { return panel.get(); }

private:
    void Sync();
    std::unique_ptr<DigitRoll> _roll;
    bx::Random _fallback{1};
};

class WatchAdsTryLuckPanel : public DigitRollPanel {
protected:
    std::unique_ptr<DigitRoll> Make(bx::Random& random) override { return std::make_unique<WatchAdsTryLuck>(random); }
    bx::Object* PanelObject() override { return object(); }
};

class PanelWatchAdsMenuPanel : public DigitRollPanel {
protected:
    std::unique_ptr<DigitRoll> Make(bx::Random& random) override { return std::make_unique<PanelWatchAdsMenu>(random); }
};

}  // namespace brondix
