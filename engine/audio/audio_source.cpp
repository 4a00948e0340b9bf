/*
 * Plays a source's sounds by turning its fields into calls on the backend of the current Audio.
 * Connect attaches the source to that subsystem; Play and PlayOneShot then get a voice, give it
 * its settings through ApplyAll and start it. After that Sync sends what has changed, and the
 * setters call it at once. The voices belong to the source until OnDestroy releases them, or until
 * Disconnect forgets them because the backend itself is going.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace bx {

// OnDestroy may have run already; it then finds _audio null and returns, so voices are not
// released twice.
AudioSource::~AudioSource() { OnDestroy(); }

bool AudioSource::Connect() {
    if (_audio) return true;
    _audio = Audio::Current();
    if (_audio) _audio->Attach(this);
    return _audio != nullptr;
}

void AudioSource::Disconnect() {
    // The backend goes with the subsystem; its voices need no release.
    _audio = nullptr;
    _main = kNoVoice;
    _shots.clear();
}

// The voices go first, while _audio still leads to their backend; Disconnect then clears the ids.
void AudioSource::OnDestroy() {
    if (!_audio) return;
    AudioBackend& b = _audio->backend();
    if (_main != kNoVoice) b.DestroyVoice(_main);
    for (const Shot& s : _shots) b.DestroyVoice(s.voice);
    _audio->Detach(this);
    Disconnect();
}

void AudioSource::Read(FieldReader& r) {
    r("clip", clip)("volume", volume)("pitch", pitch)("mute", mute)("loop", loop)("playOnStart", playOnStart);
    r("spatial", spatial)("minDistance", minDistance)("maxDistance", maxDistance);
}

void AudioSource::OnCreate() { Connect(); }

void AudioSource::Start() {
    _hadStart = true;
    if (playOnStart) Play();
}

// An enable before Start does nothing here, because Start makes the first play itself; without
// _hadStart the clip could be started twice.
void AudioSource::OnEnable() {
    if (_hadStart && playOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Callers must have connected first, since _audio is not checked. One-shots pass their own scale:
// volume 0.5 with scale 0.8 gives a gain of 0.4, or 0 when muted.
void AudioSource::ApplyAll(VoiceId v, float scale) {
    AudioBackend& b = _audio->backend();
    b.SetGain(v, Gain(scale));
    b.SetPitch(v, std::max(0.0f, pitch));
    Vec3 p = object() ? transform().position() : Vec3{};
    // With the listener's own z the depth difference is zero, so just x and y count towards the
    // distance.
    if (_audio->_planar) p.z = _audio->listenerPosition().z;
    b.SetPlacement(v, spatial, p, minDistance, maxDistance);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !Connect() || clip.empty()) return;
    const AudioClip* c = _audio->FindClip(clip);
    if (!c) return;
    AudioBackend& b = _audio->backend();
    // The main voice is kept between plays, so a second Play goes to the same voice and cannot
    // overlap the first.
    if (_main == kNoVoice) _main = b.CreateVoice();
    if (_main == kNoVoice) return;  // out of voices: this play is dropped
    ApplyAll(_main, 1);
    b.Play(_main, c, loop);
    _pushedLoop = loop;
}

void AudioSource::Stop() {
    if (!_audio) return;
    AudioBackend& b = _audio->backend();
    if (_main != kNoVoice) b.Stop(_main);
    for (const Shot& s : _shots) b.Stop(s.voice);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!IsActiveAndEnabled() || !Connect()) return;
    PlayOneShot(_audio->FindClip(clipName), volumeScale);
}

// Looks for a voice in three steps: an idle one, a new one while the pool is below kOneShotVoices,
// then the one with the lowest order. With four busy shots of orders 5 to 8, the shot of order 5
// is taken and becomes 9. If no voice can be created and the pool is empty, the play is dropped.
void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c || !IsActiveAndEnabled() || !Connect()) return;
    AudioBackend& b = _audio->backend();
    Shot* slot = nullptr;
    for (Shot& s : _shots)
        if (!b.IsPlaying(s.voice)) {
            slot = &s;
            break;
        }
    if (!slot && int(_shots.size()) < kOneShotVoices) {
        VoiceId v = b.CreateVoice();
        if (v != kNoVoice) {
            _shots.push_back(Shot{v});
            slot = &_shots.back();
        }
    }
    if (!slot && !_shots.empty())  // all busy: the oldest play gives way
        slot = &*std::min_element(_shots.begin(), _shots.end(), [](const Shot& a, const Shot& s) { return a.order < s.order; });
    if (!slot) return;
    slot->scale = std::max(0.0f, volumeScale);
    slot->order = ++_shotCounter;
    ApplyAll(slot->voice, slot->scale);
    b.Play(slot->voice, c, false);
}

bool AudioSource::isPlaying() const {
    if (!_audio) return false;
    const AudioBackend& b = _audio->backend();
    if (_main != kNoVoice && b.IsPlaying(_main)) return true;
    return playingOneShots() > 0;
}

int AudioSource::playingOneShots() const {
    if (!_audio) return 0;
    int n = 0;
    for (const Shot& s : _shots) n += _audio->backend().IsPlaying(s.voice) ? 1 : 0;
    return n;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (_audio) Sync(_audio->listenerPosition(), _audio->_planar);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    if (_audio) Sync(_audio->listenerPosition(), _audio->_planar);
}

void AudioSource::SetMute(bool m) {
    mute = m;
    if (_audio) Sync(_audio->listenerPosition(), _audio->_planar);
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    if (_audio) Sync(_audio->listenerPosition(), _audio->_planar);
}

// Asks the main voice, else the first one-shot voice, else returns the plain field, which is not
// clamped at zero as the pushed value is.
float AudioSource::effectivePitch() const {
    if (!_audio) return pitch;
    if (_main != kNoVoice) return _audio->backend().Pitch(_main);
    if (!_shots.empty()) return _audio->backend().Pitch(_shots.front().voice);
    return pitch;
}

float AudioSource::effectiveGain() const {
    if (!_audio || _main == kNoVoice) return Gain(1);
    return _audio->backend().Gain(_main);
}

void AudioSource::Sync(Vec3 listener, bool planar) {
    if (_main == kNoVoice && _shots.empty()) return;
    AudioBackend& b = _audio->backend();
    if (volume != _pushedVolume || mute != _pushedMute) {
        if (_main != kNoVoice) b.SetGain(_main, Gain(1));
        for (const Shot& s : _shots) b.SetGain(s.voice, Gain(s.scale));
        _pushedVolume = volume;
        _pushedMute = mute;
    }
    if (pitch != _pushedPitch) {
        float p = std::max(0.0f, pitch);
        if (_main != kNoVoice) b.SetPitch(_main, p);
        for (const Shot& s : _shots) b.SetPitch(s.voice, p);
        _pushedPitch = pitch;
    }
    // One-shots are left out: they are started with loop false and stay so.
    if (loop != _pushedLoop && _main != kNoVoice) {
        b.SetLoop(_main, loop);
        _pushedLoop = loop;
    }
    // A spatial source may move without a field changing, so its placement goes out on each call.
    // When spatial has just been switched off, one last push tells the backend.
    if (spatial || spatial != _pushedSpatial) {
        Vec3 p = object() ? transform().position() : Vec3{};
        if (planar) p.z = listener.z;
        if (_main != kNoVoice) b.SetPlacement(_main, spatial, p, minDistance, maxDistance);
        for (const Shot& s : _shots) b.SetPlacement(s.voice, spatial, p, minDistance, maxDistance);
        _pushedSpatial = spatial;
    }
}

}  // namespace bx
