// Sources on the null backend: what plays, for how long, at which pitch and gain, with no
// sound device at all.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/templates.h"

namespace bx::test {
namespace {

class NullAudioTest : public AudioTest {
protected:
    NullAudioTest() { Install(AudioBackendKind::Null); }
};

TEST_F(NullAudioTest, PlaysForTheClipLengthLoopsAndStopsWithoutLogging) {
    LogCapture log;
    AudioSource* once = MakeSource("tone");
    AudioSource* looped = MakeSource("tone", true);
    Frames(1);
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());

    Seconds(0.9);
    EXPECT_TRUE(once->isPlaying());
    Seconds(0.2);  // past the 1 s clip
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());

    Seconds(2.5);
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());

    // Playing again restarts from the beginning.
    once->Play();
    Seconds(0.5);
    once->Play();
    Seconds(0.8);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(audio->backendKind(), AudioBackendKind::Null);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(NullAudioTest, OneShotsOverlapUpToThePoolAndTheOldestGivesWay) {
    AudioSource* s = MakeSource("tone");
    Frames(1);
    s->PlayOneShot("tone", 0.5f);
    Seconds(0.3);
    s->PlayOneShot("tone", 0.5f);
    s->PlayOneShot("blip", 1.0f);
    EXPECT_EQ(s->playingOneShots(), 3);

    for (int i = 0; i < 3; ++i) s->PlayOneShot("tone");
    EXPECT_EQ(s->playingOneShots(), AudioSource::kOneShotVoices);

    // The oldest plays gave way to the newest: 0.8 s on, the three tones started last still
    // sound (had the new plays been dropped instead, only two tones would be left).
    Seconds(0.8);
    EXPECT_EQ(s->playingOneShots(), 3);
    Seconds(0.3);
    EXPECT_FALSE(s->isPlaying());

    // One-shots do not disturb the main clip, and Stop silences both.
    s->Play();
    s->PlayOneShot("blip");
    EXPECT_EQ(s->playingOneShots(), 1);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

// What the game's time-scaled sounds do every frame.
class TimeScaledPitch : public Component {
public:
    float Pitch = 1;
    void Update() override {
        auto* s = GetComponent<AudioSource>();
        float want = engine().time.timeScale * Pitch;
        if (s->pitch != want) s->SetPitch(want);
    }
};

TEST_F(NullAudioTest, PitchFollowsTheTimeScaleAndSetsThePlaybackRate) {
    AudioSource* s = MakeSource("tone", true);
    s->object()->AddComponent<TimeScaledPitch>();
    Frames(1);
    s->Play();

    struct Case {
        float timeScale;
        float pitch;
    };
    for (Case c : {Case{0.3f, 0.3f}, Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
        engine.time.timeScale = c.timeScale;
        Frames(1);
        EXPECT_FLOAT_EQ(s->effectivePitch(), c.pitch) << "time scale " << c.timeScale;
    }

    // At time scale 0 the sound holds still; at 0.5 a 1 s clip takes 2 s of real time.
    double held = audio->backend().PlaybackSeconds(0);
    Seconds(1);
    EXPECT_DOUBLE_EQ(audio->backend().PlaybackSeconds(0), held);

    AudioSource* once = MakeSource("tone");
    once->object()->AddComponent<TimeScaledPitch>();
    engine.time.timeScale = 0.5f;
    Frames(1);
    once->Play();
    Seconds(1.8);
    EXPECT_TRUE(once->isPlaying());
    Seconds(0.3);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(NullAudioTest, VolumeMuteAndTheMasterSwitch) {
    AudioSource* s = MakeSource("tone", true);
    s->volume = 0.5f;
    Frames(1);
    s->Play();
    EXPECT_FLOAT_EQ(s->effectiveGain(), 0.5f);

    s->mute = true;  // a plain field write reaches the backend by the end of the frame
    Frames(1);
    EXPECT_FLOAT_EQ(s->effectiveGain(), 0.0f);
    EXPECT_TRUE(s->isPlaying());  // muted, not stopped
    s->SetMute(false);
    EXPECT_FLOAT_EQ(s->effectiveGain(), 0.5f);

    audio->SetMasterMute(true);
    EXPECT_FLOAT_EQ(audio->backend().MasterGain(), 0.0f);
    EXPECT_TRUE(s->isPlaying());
    audio->SetMasterMute(false);
    EXPECT_FLOAT_EQ(audio->backend().MasterGain(), 1.0f);
}

TEST_F(NullAudioTest, BadClipNamesAndInactiveSourcesAreQuietNoOps) {
    LogCapture log;
    AudioSource* s = MakeSource("no_such_clip");
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        s->Play();
        s->PlayOneShot("also_missing");
    }
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count("no_such_clip"), 1u);
    EXPECT_EQ(log.Count("also_missing"), 1u);
    s->PlayOneShot(nullptr);
    s->clip = "";
    s->Play();
    EXPECT_FALSE(s->isPlaying());

    // Disabling stops the sound; an inactive source does not start.
    s->clip = "tone";
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->object()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(NullAudioTest, SourcesOutliveTheSubsystemAndWorkWithoutOne) {
    AudioSource* s = MakeSource("tone", true);
    Frames(1);
    s->Play();
    Object* gone = Make("Gone");
    auto* g = gone->AddComponent<AudioSource>();
    g->clip = "tone";
    Frames(1);
    g->Play();
    engine.world.Destroy(gone);
    Frames(1);  // its voices go back to the backend

    audio.reset();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot("tone");
    s->SetPitch(0.5f);
    Frames(3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->effectivePitch(), 0.5f);
}

TEST_F(NullAudioTest, TemplateFieldsPlayOnStartAndTheListenerFollowsItsObject) {
    RegisterAudioComponents();
    Templates::Global().Define("test/audio_thing", nlohmann::json::parse(R"({
        "name": "Thing",
        "components": [ { "type": "AudioSource", "clip": "tone", "volume": 0.25, "pitch": 1.5,
                          "loop": true, "playOnStart": true, "spatial": true, "minDistance": 2,
                          "maxDistance": 20, "mute": false } ],
        "children": [ { "name": "Camera", "position": [3, 4, -10],
                        "components": [ { "type": "AudioListener", "planar": false } ] } ]
    })"));
    auto made = Templates::Global().Instantiate(engine.world, "test/audio_thing");
    ASSERT_TRUE(made.ok()) << made.error();
    auto* s = made.value()->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip, "tone");
    EXPECT_FLOAT_EQ(s->volume, 0.25f);
    EXPECT_TRUE(s->spatial);
    EXPECT_FLOAT_EQ(s->maxDistance, 20.0f);
    EXPECT_FALSE(made.value()->Find("Camera")->GetComponent<AudioListener>()->planar);

    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->effectivePitch(), 1.5f);
    EXPECT_FLOAT_EQ(s->effectiveGain(), 0.25f);
    EXPECT_EQ(audio->listenerPosition(), (Vec3{3, 4, -10}));

    // Re-enabled, a play-on-start source starts again.
    made.value()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    made.value()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace bx::test
