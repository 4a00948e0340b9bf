// Tweens on game time: curves, delays on every leg, ping-pong, completion and stop.
#include "engine_fixture.h"

namespace bx::test {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast reaches every curve only while the enumerators run from 0 without gaps and BackOut
    // is the last.
    for (int e = 0; e <= int(Ease::BackOut); ++e) {
        EXPECT_NEAR(Evaluate(Ease(e), 0), 0, 1e-3) << e;
        EXPECT_NEAR(Evaluate(Ease(e), 1), 1, 1e-3) << e;
    }
    // The curves share their end values, so the middle tells them apart: t squared gives 0.25
    // there, its mirror 0.75.
    EXPECT_LT(Evaluate(Ease::QuadIn, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::QuadOut, 0.5f), 0.5f);
    EXPECT_NEAR(Evaluate(Ease::QuadInOut, 0.5f), 0.5f, 1e-6);
}

class TweenTest : public EngineTest {};

TEST_F(TweenTest, MoveReachesItsTargetAndCallsBack) {
    Object* o = Make("o");
    bool done = false;
    engine.tweens.Move(o, {4, 2, 0}, 1.0f, Ease::Linear).OnComplete([&] { done = true; });
    Seconds(0.5);
    EXPECT_NEAR(o->transform.position().x, 2, 0.1);
    Seconds(0.6);
    EXPECT_TRUE(done);
    // Exact, unlike the halfway check: the last step has to land on the target itself, though 1.1
    // s runs past the 1 s duration.
    EXPECT_EQ(o->transform.position(), (Vec3{4, 2, 0}));
    EXPECT_FALSE(engine.tweens.IsTweening(o));
}

TEST_F(TweenTest, PingPongWithADelayBeforeEveryLeg) {
    Object* o = Make("o");
    // A leg costs 0.5 s of delay plus 1 s of motion, so leg two moves from 2.0 to 3.0 and leg four
    // ends at 6.0.
    engine.tweens.MoveLocal(o, {1, 0, 0}, 1.0f, Ease::Linear).SetDelay(0.5f).SetLoop(Loop::PingPong, 4);
    Seconds(0.45);
    EXPECT_NEAR(o->transform.localPosition().x, 0, 1e-6);  // first delay
    Seconds(1.1);  // 1.55: out leg done
    EXPECT_NEAR(o->transform.localPosition().x, 1, 1e-6);
    Seconds(0.4);  // 1.95: waiting before the way back
    EXPECT_NEAR(o->transform.localPosition().x, 1, 1e-6);
    Seconds(0.6);  // 2.55: halfway back
    // At 2.55 the way back has run 0.55 s, which puts x at 0.45; the tolerance takes that in.
    EXPECT_NEAR(o->transform.localPosition().x, 0.5, 0.07);
    Seconds(4);
    EXPECT_FALSE(engine.tweens.IsTweening(o));
    EXPECT_NEAR(o->transform.localPosition().x, 0, 1e-6);  // four legs end where it began
}

TEST_F(TweenTest, ValueTweenFreezesAtTimeScaleZeroUnlessRealTime) {
    Object* o = Make("o");
    float v = -1, r = -1;
    engine.tweens.Value(o, 0, 10, 1, [&](float x) { v = x; }, Ease::Linear);
    engine.tweens.Value(o, 0, 10, 1, [&](float x) { r = x; }, Ease::Linear).SetRealTime();
    engine.time.timeScale = 0;
    Seconds(2);
    // Holds whether the callback has not run (still -1) or got the start value 0.
    EXPECT_LE(v, 0.0f);
    EXPECT_EQ(r, 10);
    engine.time.timeScale = 1;
    Seconds(1.1);
    EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, StopAndDestroyedTargetsEndTheirTweens) {
    Object* a = Make("a");
    Object* b = Make("b");
    engine.tweens.Scale(a, {2, 2, 2}, 1);
    engine.tweens.Shake(b, {1, 1, 0}, 1);
    engine.tweens.Stop(a);
    engine.world.Destroy(b);
    Frames(3);
    EXPECT_EQ(engine.tweens.count(), 0u);
    // No frame ran before Stop, and Stop must not jump to the end value.
    EXPECT_EQ(a->transform.localScale(), Vec3::One());
}

TEST_F(TweenTest, ShakeRestoresThePosition) {
    Object* o = Make("o");
    o->transform.SetLocalPosition({3, 4, 0});
    engine.tweens.Shake(o, {0.5f, 0.5f, 0}, 0.3f);
    Frames(5);
    EXPECT_NE(o->transform.localPosition(), (Vec3{3, 4, 0}));
    Seconds(0.5);
    // Exact equality wants the starting position itself back, not offsets that cancel out up to
    // rounding.
    EXPECT_EQ(o->transform.localPosition(), (Vec3{3, 4, 0}));
}

}  // namespace
}  // namespace bx::test
