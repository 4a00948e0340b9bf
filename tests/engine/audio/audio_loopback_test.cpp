// The mixed output, rendered offline through the loopback backend: pitch changes the heard
// frequency, gains scale it, one-shots add up, the master switch silences it.
#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace bx::test {
namespace {

class LoopbackAudioTest : public AudioTest {
protected:
    void SetUp() override {
        Install(AudioBackendKind::Loopback);
        if (audio->backendKind() != AudioBackendKind::Loopback) GTEST_SKIP() << "no loopback renderer";
        Frames(1);
    }
    // Half a second of the mix. The first 4096 samples are dropped: the mixer glides into a
    // new gain over its first update rather than jumping (which would click).
    std::vector<float> Listen() {
        std::vector<float> s = audio->Render(kAudioSampleRate / 2);
        s.erase(s.begin(), s.begin() + 4096);
        return s;
    }
};

TEST_F(LoopbackAudioTest, PitchSetsTheHeardFrequency) {
    AudioSource* s = MakeSource("tone", true);
    Frames(1);
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        s->SetPitch(pitch);
        s->Play();
        EXPECT_NEAR(MeasureHz(Listen()), 440.0 * pitch, 1.0) << "pitch " << pitch;
    }
}

TEST_F(LoopbackAudioTest, GainScalesThePeakAndOneShotsAddUp) {
    AudioSource* s = MakeSource("tone", true);
    Frames(1);
    s->Play();
    float full = PeakOf(Listen());
    ASSERT_GT(full, 0.1f);
    s->SetVolume(0.4f);
    EXPECT_NEAR(PeakOf(Listen()) / full, 0.4f, 0.02f);
    s->SetMute(true);
    EXPECT_LT(PeakOf(Listen()), 1e-3f);
    s->Stop();
    s->SetMute(false);
    s->SetVolume(1.0f);

    // Two one-shots of the same clip started together: twice the amplitude of one.
    s->PlayOneShot("tone", 0.5f);
    float one = PeakOf(Listen());
    s->Stop();
    s->PlayOneShot("tone", 0.5f);
    s->PlayOneShot("tone", 0.5f);
    EXPECT_NEAR(PeakOf(Listen()) / one, 2.0f, 0.05f);
    EXPECT_NEAR(one / full, 0.5f, 0.02f);
}

TEST_F(LoopbackAudioTest, MasterMuteSilencesTheMixAndFramesKeepItMoving) {
    AudioSource* s = MakeSource("tone");
    Frames(1);
    s->Play();
    audio->SetMasterMute(true);
    EXPECT_LT(PeakOf(Listen()), 1e-3f);
    audio->SetMasterMute(false);
    EXPECT_GT(PeakOf(Listen()), 0.1f);
    s->Stop();

    // Frames render their share of real time, so a clip ends on time without anyone pulling.
    audio->SetCapture(true);
    s->Play();
    Seconds(0.5);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.6);
    EXPECT_FALSE(s->isPlaying());
    std::vector<float> heard = audio->TakeCapture();
    EXPECT_NEAR(double(heard.size()), 1.1 * kAudioSampleRate, 200.0);
    EXPECT_NEAR(MeasureHz(std::vector<float>(heard.begin() + 1000, heard.begin() + 30000)), 440.0, 1.0);
}

}  // namespace
}  // namespace bx::test
