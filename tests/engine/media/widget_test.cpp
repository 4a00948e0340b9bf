/*
 * Drives the widget layer from the outside: hit testing, layout, buttons, toggles, shortcut keys
 * and tweens, each on a small scene under one canvas. Input goes into `media.input`, takes effect
 * when a frame is played, and comes out as calls made by name on a Receiver object, whose record
 * the tests compare. So a press or release is followed by a frame before anything is checked. The
 * tests that need no input work on the bare canvas and call the hit test, the layout or the tweens
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/media/button.h"
#include "engine/media/grid.h"
#include "engine/media/image.h"
#include "engine/media/label.h"
#include "engine/media/media.h"
#include "engine/media/tween_position.h"
#include "engine/media/widget.h"
#include "engine/media/widget_tweens.h"
#include "support/engine_fixture.h"

namespace bx {
namespace {

// Records calls made by name to its object.
class Receiver : public Component {
public:
    // Grows in step with `args`, so entry i of both belongs to the same call until a test clears
    // one of them alone.
    std::vector<std::string> calls;
    std::vector<MessageArg> args;
    void OnCreate() override {
        // `m` points at a string literal and is captured by value, so each binding still holds its
        // own name after the loop has ended.
        for (const char* m : {"OnPlay", "OnDown", "OnUp", "OnSound", "OnDoneTween"})
            BindMethod(m, [this, m](const MessageArg& a) {
                calls.push_back(m);
                args.push_back(a);
            });
    }
};

class WidgetTest : public test::EngineTest {
protected:
    WidgetTest() {
        canvas = Make("UI");
        canvas->AddComponent<Canvas>();
    }

    // The position is an offset from the widget's anchor on its parent. Where a test sets neither
    // anchor nor pivot, the rectangle lies centred on that point.
    template <class T = Widget>
    T* AddWidget(const std::string& name, Object* parent, Vec2 pos, Vec2 size) {
        Object* o = Make(name, parent);
        o->transform.SetLocalPosition({pos.x, pos.y, 0});
        T* w = o->AddComponent<T>();
        w->size = size;
        return w;
    }

    Object* canvas;
};

// Points are in canvas units from the centre, y up. The panel spans -200..200 by -150..150 and the
// button 50..150 by 25..75, so (140, 70) is inside both while (160, 50) is only in the panel.
TEST_F(WidgetTest, HitTestingFollowsNestingActivityAndDrawOrder) {
    auto* panel = AddWidget<Image>("Panel", canvas, {0, 0}, {400, 300});
    auto* button = AddWidget<Image>("Button", panel->object(), {100, 50}, {100, 50});
    auto* label = AddWidget<Label>("Label", button->object(), {0, 0}, {100, 50});  // not a raycast target
    auto* overlay = AddWidget<Image>("Overlay", canvas, {0, 0}, {1280, 720});
    overlay->object()->SetActive(false);
    World& w = engine.world;

    EXPECT_EQ(HitTest(w, {100, 50}), button) << "a child is drawn after its parent";
    EXPECT_EQ(HitTest(w, {140, 70}), button);
    EXPECT_EQ(HitTest(w, {160, 50}), panel) << "outside the button, inside the panel";
    EXPECT_EQ(HitTest(w, {300, 0}), nullptr);
    EXPECT_NE(HitTest(w, {100, 50}), label);

    button->object()->SetActive(false);
    EXPECT_EQ(HitTest(w, {100, 50}), panel) << "an inactive widget takes no hit";
    button->object()->SetActive(true);
    button->SetEnabled(false);
    EXPECT_EQ(HitTest(w, {100, 50}), panel) << "a disabled widget takes no hit";
    button->SetEnabled(true);

    overlay->object()->SetActive(true);
    EXPECT_EQ(HitTest(w, {100, 50}), overlay) << "a later sibling covers the earlier ones";
    // Depth outranks the order of siblings: the overlay is still the later child but now lies
    // beneath the panel and all it holds.
    overlay->depth = -1;
    EXPECT_EQ(HitTest(w, {100, 50}), button) << "a lower depth draws first";
    panel->object()->SetActive(false);
    EXPECT_EQ(HitTest(w, {100, 50}), overlay) << "an inactive parent hides its whole subtree";
}

TEST_F(WidgetTest, AnchorsPivotsAndParentTransformsPlaceRectangles) {
    // Anchored to the canvas's top-left corner, pivot at its own top-left.
    auto* corner = AddWidget("Corner", canvas, {10, -10}, {100, 50});
    corner->anchor = {0, 1};
    corner->pivot = {0, 1};
    // A parent scaled by 2 and turned by 90 degrees carries its child.
    auto* parent = AddWidget("Parent", canvas, {200, 0}, {10, 10});
    parent->object()->transform.SetLocalScale({2, 2, 1});
    parent->object()->transform.SetLocalEulerAngles({0, 0, 90});
    auto* child = AddWidget("Child", parent->object(), {20, 0}, {10, 4});
    // These are plain widgets, so they are made targets explicitly; the hit test passes over a
    // widget that is not one.
    child->raycastTarget = corner->raycastTarget = true;
    World& w = engine.world;

    // The canvas is 1280 x 720 about its centre, so its top-left is (-640, 360) and the offset
    // (10, -10) puts the corner widget's own top-left at (-630, 350). The probes lie one unit
    // inside or outside its edges.
    EXPECT_EQ(HitTest(w, {-630 + 1, 350 - 1}), corner);
    EXPECT_EQ(HitTest(w, {-630 + 99, 350 - 49}), corner);
    EXPECT_EQ(HitTest(w, {-630 - 1, 350 - 1}), nullptr);
    EXPECT_EQ(HitTest(w, {-630 + 101, 350 - 1}), nullptr);
    // The child's centre is 20 units along the parent's x axis, which points up, times 2.
    EXPECT_NEAR(child->CanvasPosition().x, 200, 1e-3);
    EXPECT_NEAR(child->CanvasPosition().y, 40, 1e-3);
    EXPECT_EQ(HitTest(w, {200 + 3.5f, 40 + 9}), child) << "4 wide becomes 8 across, 10 long becomes 20 up";
    EXPECT_EQ(HitTest(w, {200 + 5, 40}), nullptr);
}

TEST_F(WidgetTest, GridPlacesActiveChildrenInRows) {
    auto* grid = AddWidget("Grid", canvas, {0, 0}, {300, 200});
    auto* g = grid->object()->AddComponent<Grid>();
    g->cellSize = {100, 50};
    g->spacing = {0, 10};
    g->columns = 3;
    std::vector<Widget*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(AddWidget("Cell" + std::to_string(i), grid->object(), {}, {80, 40}));
    cells[1]->object()->SetActive(false);
    // Lays the canvas out by hand, as this test plays no frame.
    UiLayout::Compute(engine.world);

    // Top-left of the grid is (-150, 100); cells of 100 x 50 with 10 between rows.
    auto at = [](Widget* w) { return w->CanvasPosition(); };
    // A widget's place comes from the cell size, not from its own 80 x 40. The first centre is
    // (-150 + 50, 100 - 25) = (-100, 75). The fourth active cell opens the second row, one cell
    // and one gap lower: 75 - 50 - 10 = 15.
    EXPECT_EQ(at(cells[0]), (Vec2{-100, 75}));
    EXPECT_EQ(at(cells[2]), (Vec2{0, 75})) << "the inactive cell takes no place";
    EXPECT_EQ(at(cells[3]), (Vec2{100, 75}));
    EXPECT_EQ(at(cells[4]), (Vec2{-100, 15}));
}

class PointerTest : public WidgetTest {
protected:
    PointerTest() : media(Offscreen()) {
        engine.AddSubsystem(&media);
        receiver = Make("Receiver")->AddComponent<Receiver>();
        auto* img = AddWidget<Image>("Play", canvas, {100, 100}, {200, 80});
        button = img->object()->AddComponent<Button>();
        // The leading slash looks the receiver up from the root of the world, since it does not
        // live under the canvas. The 7 is the argument handed over with the call.
        button->onClick = {{"/Receiver", "OnPlay", 7}};
        button->onPress = {{"/Receiver", "OnDown", {}}};
        button->onRelease = {{"/Receiver", "OnUp", {}}};
        Frames(1);
    }
    // Members of this class are destroyed before the engine in the base class, so the engine must
    // let go of `media` here or be left with a dangling pointer.
    ~PointerTest() override { engine.RemoveSubsystem(&media); }
    static MediaOptions Offscreen() {
        MediaOptions o;
        o.offscreen = true;
        return o;
    }
    // Plays a frame after each half, so the button sees the press and the release apart. Two
    // different points make a drag onto or off the button.
    void Click(Vec2 down, Vec2 up) {
        media.input.PressPointer(down);
        Frames(1);
        media.input.ReleasePointer(up);
        Frames(1);
    }

    Media media;
    Receiver* receiver;
    Button* button;
};

TEST_F(PointerTest, ButtonPressReleaseAndClickCallHandlersByName) {
    // The button covers 0..200 by 60..140, so both points are on it. The release is reported
    // before the click, which is why the last argument recorded is the click's 7.
    Click({150, 90}, {160, 110});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnDown", "OnUp", "OnPlay"}));
    EXPECT_EQ(receiver->args.back(), MessageArg(7));

    receiver->calls.clear();
    // A button that was pressed still gets its release when the pointer is let go outside it; only
    // the click is withheld.
    Click({150, 90}, {400, 300});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnDown", "OnUp"})) << "released elsewhere: no click";

    receiver->calls.clear();
    Click({-300, 0}, {150, 90});
    EXPECT_TRUE(receiver->calls.empty()) << "pressed elsewhere: nothing";

    button->interactable = false;
    Click({150, 90}, {150, 90});
    EXPECT_TRUE(receiver->calls.empty());
    button->interactable = true;

    // A panel drawn over the button takes the pointer.
    AddWidget<Image>("Cover", canvas, {0, 0}, {1280, 720});
    Click({150, 90}, {150, 90});
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(PointerTest, PressFeedbackAndUnknownHandlerTargetsAreSafe) {
    // Pressed and released by hand instead of through Click, so that the held state can be read
    // between the two frames.
    media.input.PressPointer({100, 100});
    Frames(1);
    EXPECT_TRUE(button->held());
    EXPECT_FLOAT_EQ(button->GetComponent<Widget>()->feedbackScale, button->pressedScale);
    media.input.ReleasePointer({100, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(button->GetComponent<Widget>()->feedbackScale, 1.0f);

    LogCapture log;
    // The first handler's path leads to no object; the second finds the receiver, but nothing
    // there has bound that method. Two clicks must still log each complaint a single time.
    button->onClick = {{"/Nobody", "OnPlay", {}}, {"/Receiver", "NoSuchMethod", {}}};
    Click({100, 100}, {100, 100});
    Click({100, 100}, {100, 100});
    EXPECT_EQ(log.Count("found no object"), 1u) << "reported once";
    EXPECT_EQ(log.Count("found no component"), 1u);
}

TEST_F(PointerTest, ToggleFlipsShowsItsGraphicAndReportsTheState) {
    auto* img = AddWidget<Image>("Sound", canvas, {-200, 0}, {80, 80});
    Object* mark = Make("Check", img->object());
    auto* t = img->object()->AddComponent<Toggle>();
    t->graphic = "Check";
    t->onValueChanged = {{"/Receiver", "OnSound", {}}};
    // The toggle starts off, and this frame makes it apply that state to its graphic, a child
    // found by name.
    Frames(1);
    EXPECT_FALSE(mark->activeSelf());

    Click({-200, 0}, {-200, 0});
    EXPECT_TRUE(t->isOn);
    EXPECT_TRUE(mark->activeSelf());
    Click({-200, 0}, {-200, 0});
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(receiver->args, (std::vector<MessageArg>{1, 0}));

    // The second click already left it off, so setting it off again must not add a third argument.
    t->SetOn(false);
    EXPECT_EQ(receiver->args.size(), 2u) << "no change, no call";
}

TEST_F(WidgetTest, ColourAndAlphaTweensRunOnGameTime) {
    auto* label = AddWidget<Label>("Label", canvas, {}, {100, 40});
    label->color = {1, 0, 0, 1};
    TweenColor(label, Color{0, 0, 1, 1}, 1.0f, Ease::Linear);
    // Halfway along a linear tween red has dropped to 0.5 and blue has risen to 0.5; the tolerance
    // leaves room for whole frames.
    Seconds(0.5);
    EXPECT_NEAR(label->color.r, 0.5f, 0.02f);
    EXPECT_NEAR(label->color.b, 0.5f, 0.02f);
    Seconds(0.6);
    EXPECT_EQ(label->color, (Color{0, 0, 1, 1}));

    TweenAlpha(label, 0.0f, 1.0f, Ease::Linear).SetDelay(0.5f);
    engine.time.timeScale = 0;
    // On real time these 2 seconds would use up both the 0.5 delay and the 1 second run. At scale
    // 0 they count for nothing, so the 1.6 seconds below must cover the full 1.5.
    Seconds(2);
    EXPECT_EQ(label->color.a, 1.0f) << "frozen at time scale 0";
    engine.time.timeScale = 1;
    Seconds(1.6);
    EXPECT_EQ(label->color.a, 0.0f);
}

// Played forward it starts from `from`, ends on `to` and calls its handlers once; again from the start.
TEST_F(WidgetTest, APositionTweenRunsFromItsStartToItsEndAndCallsItsHandlersOnce) {
    Object* o = Make("Coin", canvas);
    o->transform.SetLocalPosition({500, 500, 0});
    auto* rx = o->AddComponent<Receiver>();
    auto* t = o->AddComponent<TweenPosition>();
    t->from = {0, 80, 0};
    t->to = {300, 300, 0};
    t->duration = 0.5f;
    t->ease = Ease::Linear;
    // The path "." is the tween's own object, where the receiver sits too.
    t->onFinished = {Handler{".", "OnDoneTween", {}}};
    Frames(1);
    EXPECT_FALSE(t->playing());
    t->PlayForward();
    // The object jumps to the start at once, before a frame is played, whatever position it had.
    EXPECT_EQ(o->transform.localPosition(), (Vec3{0, 80, 0}));
    Seconds(0.25);
    // x covers 300 units in half a second, so the tolerance of 6 is a hundredth of a second of
    // travel.
    EXPECT_NEAR(o->transform.localPosition().x, 150, 6);
    EXPECT_TRUE(rx->calls.empty());
    Seconds(0.3);
    EXPECT_EQ(o->transform.localPosition(), (Vec3{300, 300, 0}));
    EXPECT_EQ(rx->calls, std::vector<std::string>{"OnDoneTween"});
    EXPECT_FALSE(t->playing());
    Seconds(1);
    EXPECT_EQ(rx->calls.size(), 1u);
    t->PlayForward();
    EXPECT_EQ(o->transform.localPosition(), (Vec3{0, 80, 0}));
    Seconds(0.6);
    EXPECT_EQ(rx->calls.size(), 2u);
}

TEST_F(PointerTest, AShortcutKeyClicksOnlyAnActiveInteractableUncoveredButton) {
    // Going from key to name and back also shows that no two keys share a name, since the name
    // could then give back only one of them.
    for (int k = 1; k < int(Key::Count); ++k) EXPECT_EQ(KeyNamed(KeyName(Key(k))), Key(k)) << KeyName(Key(k));
    EXPECT_EQ(KeyNamed("Enter"), Key::Enter);
    EXPECT_EQ(KeyNamed("F12"), Key::F12);
    EXPECT_EQ(KeyNamed("Num0"), Key::Num0);
    EXPECT_EQ(KeyNamed("Return"), Key::Unknown);
    EXPECT_EQ(KeyNamed(""), Key::Unknown);

    button->key = Key::Enter;
    auto press = [&] {
        media.input.PressKey(Key::Enter);
        Frames(1);
        media.input.ReleaseKey(Key::Enter);
        Frames(1);
    };
    press();
    // A key calls only the click handler; the press and release handlers belong to the pointer.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnPlay"}));
    receiver->calls.clear();
    button->interactable = false;
    press();
    button->interactable = true;
    button->object()->SetActive(false);
    press();
    EXPECT_TRUE(receiver->calls.empty());

    // A dialog drawn over the button takes its key away; a label over it (no click target) does not.
    button->object()->SetActive(true);
    auto* label = AddWidget<Image>("Caption", canvas, {100, 100}, {60, 20});
    label->raycastTarget = false;
    press();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnPlay"}));
    receiver->calls.clear();
    // Spans -80..320 by -50..250, which covers the whole button.
    auto* dialog = AddWidget<Image>("Dialog", canvas, {120, 100}, {400, 300});
    press();
    EXPECT_TRUE(receiver->calls.empty()) << "the dialog over the button took the key";
    dialog->object()->SetActive(false);
    press();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnPlay"}));
}

}  // namespace
}  // namespace bx
