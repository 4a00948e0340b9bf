#include "game/rewards/lucky_spin_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/media/svg_sprites.h"
#include "game/lang/catalogue_names.h"
#include "game/progress/catalogue.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

void Show(const bx::Link<bx::Object>& o, bool on) {
    if (bx::Object* p = o.get()) {
        if (p->activeSelf() != on) p->SetActive(on);
    }
}

void TurnZ(bx::Object* o, float degrees) {
    if (o) o->transform.SetLocalEulerAngles({0, 0, degrees});
}

// The countdown's bold mark has no face of its own in the label: the text is drawn without it.
std::string WithoutBoldMark(const std::string& text) {
    return text.rfind("[b]", 0) == 0 ? text.substr(3) : text;
}

// The icon an item slot shows before its item is drawn: the kind's own mark.
const char* KindIcon(SLOT_TYPE t) {
    switch (t) {
        case SLOT_TYPE::CHARACTER: return "menu/spin_character";
        case SLOT_TYPE::VEHICLE: return "menu/spin_vehicle";
        case SLOT_TYPE::PROP: return "menu/spin_prop";
        default: return "menu/spin_map";
    }
}

constexpr float kTimerSpeed = 240;  // canvas pixels a second the countdown slides

// A catalogue item whose picture is not drawn yet shows its kind's mark instead.
std::string IconOr(const std::string& icon, SLOT_TYPE kind) {
    return !icon.empty() && bx::SvgSprites::Global().Has(icon) ? icon : KindIcon(kind);
}

}  // namespace

void LuckySpinPanel::Read(bx::FieldReader& r) {
    r("panel", panel)("wheel", wheel)("tickicon", tickicon)("groupPayToSpin", groupPayToSpin)(
        "groupFreeSpin", groupFreeSpin)("trathuong", trathuong)("phatsang", phatsang)("lbTimeLeft", lbTimeLeft)(
        "lbName", lbName)("lbPrice", lbPrice)("sprsang", sprsang)("sprIcon", sprIcon)("backButton", backButton)(
        "cointextmenu", cointextmenu)("timerCounting", timerCounting)("timerReady", timerReady)(
        "prizeIconSide", prizeIconSide)("slotRadius", slotRadius);
}

bx::Object* LuckySpinPanel::SlotObject(size_t k) const {
    bx::Object* w = wheel.get();
    return w ? w->Find("Slot" + std::to_string(k)) : nullptr;
}

void LuckySpinPanel::OnCreate() {
    _logic = std::make_unique<LuckySpinUI>(bx::engine().random);
    _logic->hostCaller = object();
    _logic->onCoinsChanged = [this] { RefreshCoins(); };

    // Every slot sits on the wheel where the logic measures it, its face turned outwards.
    for (size_t k = 0; k < _logic->slots.size(); ++k) {
        bx::Object* o = SlotObject(k);
        if (!o) {
            bx::Log().warn("lucky spin: the wheel has no object Slot{} for slot {}; it turns undrawn", k, k);
            continue;
        }
        float x = 0, y = 0;
        const float saved = _logic->view.wheel;
        _logic->view.wheel = 0;
        _logic->SlotDirection(_logic->slots[k], x, y);
        _logic->view.wheel = saved;
        o->transform.SetLocalPosition({x * slotRadius, y * slotRadius, 0});
        TurnZ(o, _logic->slots[k].transfrom);
    }

    auto bind = [this](const char* name, auto fn) {
        BindMethod(name, [this, fn] {
            fn(*_logic);
            Draw();
        });
    };
    const auto now = [] { return bx::engine().time.time; };
    bind("ShowLuckySpin", [this](LuckySpinUI& l) {
        _drawnItems = false;
        l.ShowLuckySpin();
    });
    bind("HideLuckySpin", [now](LuckySpinUI& l) { l.HideLuckySpin(now()); });
    bind("SpinWithCoin", [](LuckySpinUI& l) { l.SpinWithCoin(); });
    bind("SpinWithVideo", [](LuckySpinUI& l) { l.SpinWithVideo(); });
    bind("SpinWithFree", [](LuckySpinUI& l) { l.SpinWithFree(); });
    // The host's reply to a watched "SpinVideo". The wheel may have been closed while the video
    // played: it opens again, so the spin the video earned is seen and paid.
    bind("StartSpin", [](LuckySpinUI& l) {
        if (!l.view.panel) {
            bx::Log().info("lucky spin: a video's spin came while the wheel was closed; the wheel opens for it");
            l.ShowLuckySpin();
        }
        l.StartSpin();
    });
    bind("ShowTraThuong", [](LuckySpinUI& l) { l.ShowTraThuong(); });
    bind("HideTraThuong", [](LuckySpinUI& l) { l.HideTraThuong(); });
}

void LuckySpinPanel::Start() {
    _logic->Start();
    _logic->ShowTimeLeft(bx::engine().time.time);
    _secondWait = 1;
    if (bx::Object* t = lbTimeLeft ? lbTimeLeft->object()->parent() : nullptr)
        t->transform.SetLocalPosition(_logic->view.timerTweenForward ? timerReady : timerCounting);
    if (bx::Label* p = lbPrice.get()) p->text = std::to_string(_logic->spinPrice);
    Draw();
}

void LuckySpinPanel::FixedUpdate() {
    const bool wasSpinning = _logic->spinning, wasGranted = _logic->granted();
    _logic->FixedStep(bx::engine().time.fixedDeltaTime);
    if (!wasSpinning) return;
    if (!wasGranted && _logic->granted() && _logic->savePrize >= 0)
        bx::Log().info("lucky spin: the wheel stopped on slot {} ({}), \"{}\", {} coins", _logic->savePrize,
                       _logic->slots[size_t(_logic->savePrize)].ToString(), _logic->view.lbName, PlayerData::Coin());
    Draw();
}

void LuckySpinPanel::Update() {
    const bx::Time& t = bx::engine().time;
    _logic->Update(t.deltaTime);
    _logic->RealTime(t.unscaledDeltaTime, t.time);
    _secondWait -= t.unscaledDeltaTime;
    while (_secondWait <= 0) {
        _logic->OnSecond(t.time);
        _secondWait += 1;
    }
    // The countdown slides between its places on real time, like the panel's other motion.
    if (bx::Object* o = lbTimeLeft ? lbTimeLeft->object()->parent() : nullptr) {
        const bx::Vec3 to = _logic->view.timerTweenForward ? timerReady : timerCounting;
        const bx::Vec3 at = o->transform.localPosition();
        const bx::Vec3 d{to.x - at.x, to.y - at.y, to.z - at.z};
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), step = kTimerSpeed * t.unscaledDeltaTime;
        const bx::Vec3 p = len <= step ? to : bx::Vec3{at.x + d.x * step / len, at.y + d.y * step / len, at.z + d.z * step / len};
        o->transform.SetLocalPosition(p);
        // It fades on its way to the place where it waits unseen.
        if (bx::Widget* w = o->GetComponent<bx::Widget>()) {
            const float span = bx::Distance(timerCounting, timerReady);
            w->groupAlpha = span > 0 ? std::clamp(1 - bx::Distance(timerCounting, p) / span, 0.0f, 1.0f) : 1.0f;
        }
    }
    Draw();
}

void LuckySpinPanel::RefreshCoins() {
    if (bx::Label* l = cointextmenu.get()) l->text = std::to_string(PlayerData::Coin());
}

void LuckySpinPanel::DrawSlots() {
    LuckySpinUI& l = *_logic;
    // A spin draws an item into every item slot; from then on the slot shows it.
    if (l.spinning) _drawnItems = true;
    _shownNum.resize(l.slots.size(), kNoneShown);
    for (size_t k = 0; k < l.slots.size(); ++k) {
        bx::Object* o = SlotObject(k);
        if (!o) continue;
        const SpinSlot& s = l.slots[k];
        if (bx::Object* light = o->Find("LightUp")) {
            if (light->activeSelf() != s.lightUp) light->SetActive(s.lightUp);
        }
        bx::Object* iconObject = o->Find("Icon");
        bx::Image* icon = iconObject ? iconObject->GetComponent<bx::Image>() : nullptr;
        if (!icon || s.sType == SLOT_TYPE::COIN) continue;
        if (_drawnItems && s.num >= 0) {
            if (_shownNum[k] != s.num) icon->sprite = IconOr(Catalogue::Item(CatalogueKindOf(s.sType), s.num).icon, s.sType);
            icon->color.a = 1;
        } else {
            icon->sprite = KindIcon(s.sType);
            // Nothing of the kind is left to win: the slot is greyed out.
            icon->color.a = _drawnItems && s.num < 0 ? 0.35f : 1;
        }
        _shownNum[k] = _drawnItems ? s.num : kNoneShown;
    }
}

void LuckySpinPanel::Draw() {
    const LuckySpinUI::View& v = _logic->view;
    Show(panel, v.panel);
    Show(groupPayToSpin, v.groupPayToSpin);
    Show(groupFreeSpin, v.groupFreeSpin);
    Show(tickicon, v.tickicon);
    Show(trathuong, v.trathuong);
    if (bx::Label* l = lbTimeLeft.get()) l->text = WithoutBoldMark(v.lbTimeLeft);
    if (bx::Image* i = sprsang.get()) i->sprite = v.sprsang;
    if (bx::Label* l = lbName.get()) l->text = v.lbName;
    if (bx::Image* i = sprIcon.get(); i && _shownIcon != v.sprIcon) {
        _shownIcon = v.sprIcon;
        const int won = _logic->savePrize;
        i->sprite = won >= 0 && _logic->slots[size_t(won)].sType != SLOT_TYPE::COIN
                        ? IconOr(v.sprIcon, _logic->slots[size_t(won)].sType)
                        : v.sprIcon;
        // The prize's own size, fitted to the display so a coin and a level picture read alike.
        i->SetNativeSize();
        const float side = std::max(i->size.x, i->size.y);
        if (side > 0) i->size = {i->size.x * prizeIconSide / side, i->size.y * prizeIconSide / side};
    }
    if (bx::Button* b = backButton.get()) b->interactable = v.backButtonTaps;
    if (bx::Label* c = cointextmenu.get()) {
        // White over the open wheel; its own colour again once the wheel is closed.
        if (v.coinLabelWhite && !_coinColourKept) {
            _coinColour = c->color;
            _coinColourKept = true;
            c->color = bx::Color::White();
        } else if (!v.coinLabelWhite && _coinColourKept) {
            c->color = _coinColour;
            _coinColourKept = false;
        }
    }
    TurnZ(wheel.get(), v.wheel);
    TurnZ(phatsang.get(), v.phatsang);
    DrawSlots();
}

}  // namespace brondix
