/*
 * Mirrors the state of an OnlineReward onto scene widgets and feeds button presses and frame time
 * back into it. Start, Update and the bound methods each change `reward` first and then call Sync,
 * which redraws labels, visibility, tiles and the gift box's shake from it. The widgets are
 * therefore never read back, and the panel's own extra state is just whether the shake is running.
 */
#include "game/rewards/online_reward_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/media/button.h"
#include "game/progress/discount.h"

namespace brondix {

namespace {

// Sync runs every frame, so the comparison keeps SetActive for real changes. A null object is
// skipped, which lets a scene leave a link unset.
void Show(bx::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

void SetText(const bx::Link<bx::Label>& l, const std::string& text) {
    if (bx::Label* label = l.get()) label->text = text;
}

}  // namespace

void OnlineItemTile::Read(bx::FieldReader& r) {
    r("lbPrize", lbPrize)("lbTime", lbTime)("tick", tick)("nen", nen);
}

void OnlineItemTile::Show(const OnlineItem& item) {
    SetText(lbPrize, item.lbPrize);
    SetText(lbTime, item.lbTime);
    // Inside this class a plain Show finds the member function first, so the free helper needs its
    // namespace.
    brondix::Show(tick.get(), item.tick);
    if (bx::Label* t = lbTime.get()) brondix::Show(t->object(), item.lbTimeShown);
}

void OnlineRewardPanel::Read(bx::FieldReader& r) {
    r("dialog", dialog)("listItem", listItem)("tingObject", tingObject)("collectBox", collectBox)("title", title)(
        "collectLabel", collectLabel)("minLabel", minLabel)("secLabel", secLabel)("minLabelOut", minLabelOut)(
        "secLabelOut", secLabelOut)("timeRunOBJ", timeRunOBJ)("lbCoin", lbCoin)("giftBox", giftBox)(
        "coinCounter", coinCounter);
}

void OnlineRewardPanel::OnCreate() {
    BindMethod("ShowDiaglog", [this] { ShowDiaglog(); });
    BindMethod("Collect", [this] { Collect(); });
    BindMethod("Hide", [this] { Hide(); });
}

void OnlineRewardPanel::Start() {
    // The clock counts the game time of the whole run, menu and levels alike.
    const double elapsed = bx::Engine::HasCurrent() ? bx::engine().time.time : 0;
    reward.Start(LocalToday(), elapsed);
    if (reward.active && reward.minLabel.empty()) {
        // A day whose last stage is paid starts with the clock stopped: it shows where it stopped.
        reward.minLabel = fmt::format("{:02}", reward.currentTime / 60);
        // A currentTime of 754 reads "12" and "34".
        reward.secLabel = fmt::format("{:02}", reward.currentTime % 60);
    }
    if (!reward.active) reward.minLabel = reward.secLabel = "--";
    Sync();
}

void OnlineRewardPanel::Update() {
    if (bx::Engine::HasCurrent()) reward.Tick(bx::engine().time.deltaTime);
    Sync();
}

void OnlineRewardPanel::ShowDiaglog() {
    reward.ShowDiaglog();
    Sync();
}

void OnlineRewardPanel::Collect() {
    // Only a positive amount refreshes the coin label and tells the counter, while Sync below runs
    // either way.
    if (reward.Collect() > 0) {
        SetText(lbCoin, reward.lbCoin);
        if (bx::Object* c = coinCounter.get()) c->SendMessage("ShowCoin");
    }
    Sync();
}

void OnlineRewardPanel::Hide() {
    reward.Hide();
    Sync();
}

void OnlineRewardPanel::Sync() {
    SetText(title, reward.title);
    SetText(collectLabel, reward.collectLabel);
    SetText(minLabel, reward.minLabel);
    SetText(secLabel, reward.secLabel);
    SetText(minLabelOut, reward.minLabel);
    SetText(secLabelOut, reward.secLabel);
    Show(dialog.get(), reward.dialog);
    Show(tingObject.get(), reward.tingObject);
    Show(timeRunOBJ.get(), reward.timeRunOBJ);
    if (bx::Label* l = collectLabel.get()) Show(l->object(), reward.collectLabelShown);
    if (bx::Object* box = collectBox.get()) {
        // Disabled, the button gives its place to the clock.
        if (auto* b = box->GetComponent<bx::Button>()) b->interactable = reward.collectBox;
        Show(box, reward.collectBox);
    }
    if (bx::Object* list = listItem.get()) {
        const auto tiles = list->GetComponentsInChildren<OnlineItemTile>(true);
        // The shorter of the two lists sets the end, so surplus tiles keep what they last showed.
        for (size_t k = 0; k < tiles.size() && k < reward.listItem.size(); ++k) tiles[k]->Show(reward.listItem[k]);
    }
    Shake(reward.giftBoxShaking);
}

void OnlineRewardPanel::Shake(bool on) {
    bx::Object* box = giftBox.get();
    // Sync asks for this every frame, and restarting an unchanged shake would hold the box at the
    // start of its swing. `_shaking` changes only once box and engine exist, so an earlier request
    // is taken up by a later Sync.
    if (on == _shaking || !box || !bx::Engine::HasCurrent()) return;
    _shaking = on;
    auto& tweens = bx::engine().tweens;
    tweens.Stop(box);
    // A swing stopped halfway would otherwise leave the box tilted.
    box->transform.SetLocalEulerAngles({0, 0, 0});
    if (!on) return;
    bx::Ref<bx::Object> target(box);
    // A swing to and fro that dies away, played over and over after a short rest.
    tweens
        .Value(
            box, 0, 1, kShakeSeconds,
            [target](float t) {
                // The factor 4 pi gives two full swings per run: at t = 0.125 the angle is 20 *
                // 0.875 = 17.5 degrees, at t = 0.375 it is -12.5.
                if (bx::Object* o = target.get())
                    o->transform.SetLocalEulerAngles({0, 0, kShakeDegrees * (1 - t) * std::sin(t * 4 * 3.14159265f)});
            },
            bx::Ease::Linear)
        .SetDelay(kShakeDelay)
        .SetLoop(bx::Loop::Restart);
}

}  // namespace brondix
