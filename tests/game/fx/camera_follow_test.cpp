/*
 * Exercises a camera that chases a target, widens its view with distance and can be shaken, on the
 * engine fixture's simulated clock. Follow builds the camera and target, then each case advances
 * frames and reads the camera's position, orthographic size or remaining shake strength. Cases
 * that loop over several set-ups clear the world after each pass, so an earlier camera and target
 * do not carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/media/camera.h"
#include "engine_fixture.h"
#include "game/fx/camera_follow.h"

namespace brondix {
namespace {

class CameraFollowTest : public bx::test::EngineTest {
protected:
    // A camera of base size 2.5 at `at`, following a target at `target`.
    CameraFollow* Follow(bx::Vec3 at, bx::Vec3 target, float smoothing = 0.1f) {
        // Each call makes a new target and overwrites target_, so a test can move just the target
        // of its latest camera.
        bx::Object* cam = Make("Camera");
        cam->transform.SetPosition(at);
        cam->AddComponent<bx::Camera>()->orthoSize = 2.5f;
        auto* follow = cam->AddComponent<CameraFollow>();
        target_ = Make("Target");
        target_->transform.SetPosition(target);
        follow->Target = bx::Ref<bx::Object>(target_);
        follow->IsFollowTarget = true;
        follow->TimeZoom = smoothing;
        return follow;
    }
    bx::Object* target_ = nullptr;
};

TEST_F(CameraFollowTest, TheViewGrowsWithTheDistanceToTheTargetDepthIncluded) {
    struct Case {
        float depth;
        // Expected size over base size: 1 + 0.1 x distance, so depth -4 gives 1.4 and a size of
        // 3.5, while depth 0 leaves 2.5.
        float factor;
    };
    // 0.1 per unit: ten units away (all of it depth once the camera is over the target) doubles it.
    for (Case c : {Case{-10, 2.0f}, Case{-4, 1.4f}, Case{0, 1.0f}}) {
        SCOPED_TRACE(c.depth);
        CameraFollow* f = Follow({3, -2, c.depth}, {0, 0, 0});
        // Long enough for the sideways offset of 3 and -2 to die out, which leaves depth as the
        // whole distance.
        Seconds(3);
        EXPECT_NEAR(f->transform().position().x, 0, 1e-3);
        EXPECT_NEAR(f->transform().position().y, 0, 1e-3);
        EXPECT_FLOAT_EQ(f->transform().position().z, c.depth) << "the camera never moves in depth";
        EXPECT_NEAR(f->Camera()->orthoSize, 2.5f * c.factor, 1e-3);
        engine.world.Clear();
    }
}

TEST_F(CameraFollowTest, ShortSmoothingKeepsUpWithAFlyingBodyAndLongSmoothingTrails) {
    for (float smoothing : {0.005f, 0.5f}) {
        SCOPED_TRACE(smoothing);
        CameraFollow* f = Follow({0, 0, -10}, {0, 0, 0}, smoothing);
        // One frame follows each step of 40/90, so the lag is taken with the target at x = 40.
        for (int i = 0; i < 90; ++i) {  // 40 units a second for one second
            target_->transform.Translate({40.0f / 90, 0, 0});
            Frames(1);
        }
        float lag = 40 - f->transform().position().x;
        if (smoothing < 0.01f)
            EXPECT_LT(lag, 0.5f);
        else
            EXPECT_GT(lag, 10.0f);
        engine.world.Clear();
    }
}

TEST_F(CameraFollowTest, SetPositionToTargetJumpsThereAtTheBaseSize) {
    CameraFollow* f = Follow({0, 0, -10}, {7, 3, 0});
    // With following off and no frame run before the checks, the jump and the size reset must come
    // from SetPositionToTarget itself.
    f->IsFollowTarget = false;
    f->orthographicSize = 9;  // a size tween left it wide
    f->SetPositionToTarget();
    EXPECT_EQ(f->transform().position(), (bx::Vec3{7, 3, -10}));
    EXPECT_FLOAT_EQ(f->Camera()->orthoSize, 2.5f);
}

TEST_F(CameraFollowTest, ANewerShakeReplacesTheAmplitudeAndTheFirstEndStillsIt) {
    CameraFollow* f = Follow({0, 0, -10}, {0, 0, 0}, 0.005f);
    Frames(10);
    const double start = engine.time.time;
    f->Shake(0.4f, 0.2f);
    Seconds(0.1);
    f->Shake(0.4f, 0.6f);
    EXPECT_FLOAT_EQ(f->shakeStrength(), 0.6f) << "not 0.8: shakes do not add up";
    float widest = 0;
    // Stops just short of the first shake's end at 0.4 s. The 0.05 s added below passes that end
    // but not the second shake's own, due at about 0.5 s.
    while (engine.time.time < start + 0.38) {
        Frames(1);
        widest = std::max({widest, std::abs(f->transform().position().x), std::abs(f->transform().position().y)});
    }
    // The follow's own catch-up adds a little to each offset.
    EXPECT_GT(widest, 0.3f) << "the second amplitude applies";
    EXPECT_LT(widest, 0.75f) << "not the sum of both";
    Seconds(0.05);
    EXPECT_EQ(f->shakeStrength(), 0) << "the first shake's end, 0.4 s after it began, stills the camera";
    Frames(2);
    EXPECT_NEAR(f->transform().position().x, 0, 1e-3);
}

TEST_F(CameraFollowTest, APausedShakeAddsNoOffsetAndWaitsForGameTime) {
    CameraFollow* f = Follow({0, 0, -10}, {0, 0, 0}, 0.005f);
    Frames(10);
    engine.time.timeScale = 0;
    f->Shake(0.4f, 0.5f);
    Seconds(2);
    EXPECT_NEAR(f->transform().position().x, 0, 1e-4);
    EXPECT_FLOAT_EQ(f->shakeStrength(), 0.5f);
    engine.time.timeScale = 1;
    // More than the 0.4 s the shake lasts, now that game time runs again.
    Seconds(0.5);
    EXPECT_EQ(f->shakeStrength(), 0);
}

}  // namespace
}  // namespace brondix
