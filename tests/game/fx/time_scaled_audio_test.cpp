/*
 * Checks that RandomAudio rewrites the pitch of the audio source beside it as its own Pitch times
 * the time scale, so 1.5 at half speed becomes 0.75 and a paused game gives 0.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine_fixture.h"
#include "game/fx/time_scaled_audio.h"

namespace brondix {
namespace {

class TimeScaledAudioTest : public bx::test::EngineTest {};

TEST_F(TimeScaledAudioTest, PitchFollowsTheTimeScale) {
    bx::Object* o = Make("hit");
    auto* source = o->AddComponent<bx::AudioSource>();
    auto* sound = o->AddComponent<RandomAudio>();
    sound->Pitch = 1.5f;
    for (float scale : {1.0f, 0.5f, 0.3f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine.time.timeScale = scale;
        Frames(1);
        EXPECT_FLOAT_EQ(source->pitch, 1.5f * scale);
    }
}

}  // namespace
}  // namespace brondix
