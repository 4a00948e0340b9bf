/*
 * Runs the sound side of a frame: it picks a backend at construction, then EndFrame passes the
 * listener to it, lets each attached source sync, and advances playback by real time. Sources and
 * listeners are held as raw pointers that they attach and detach, and the destructor cuts those
 * links. Mute and volume are kept separately and reach the backend as one gain.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace bx {

const char* ToString(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Device: return "device";
        case AudioBackendKind::Null: return "null";
        case AudioBackendKind::Loopback: return "loopback";
    }
    return "?";
}

AudioBackendKind AudioBackendFromEnvironment() {
    const char* v = std::getenv("BRONDIX_AUDIO");
    if (!v || !*v) return AudioBackendKind::Device;
    std::string_view s(v);
    if (s == "device") return AudioBackendKind::Device;
    if (s == "null") return AudioBackendKind::Null;
    if (s == "loopback") return AudioBackendKind::Loopback;
    // Default AudioOptions read the environment each time they are built, so the flag lasts for
    // the whole process.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log().warn("audio: unknown BRONDIX_AUDIO \"{}\" (device, null or loopback); using the device", s);
    }
    return AudioBackendKind::Device;
}

Audio::Audio(Options options) {
    if (options.backend != AudioBackendKind::Null) {
        _backend = MakeOpenAlBackend(options.backend == AudioBackendKind::Loopback);
        if (_backend) {
            _kind = options.backend;
        } else if (options.backend == AudioBackendKind::Device) {
            Log().info("audio: no sound device, running silent");
        } else {
            Log().warn("audio: the loopback renderer is not available, running silent");
        }
    }
    // From here on _backend is not null, which the other methods rely on, and _kind names what
    // really runs rather than what was asked for.
    if (!_backend) {
        _backend = MakeNullAudioBackend();
        _kind = AudioBackendKind::Null;
    }
    if (options.synthesiseClips) {
        _synthesisSeconds = SynthesiseGameClips(_clips, options.seed);
        Log().debug("audio: {} clips synthesised in {:.1f} ms", _clips.size(), _synthesisSeconds * 1000);
    }
}

// The sources are walked through a copy, so a Disconnect that erases its entry from _sources
// cannot invalidate the loop.
Audio::~Audio() {
    // Sources and listeners may outlive the subsystem (the engine clears its world later).
    for (AudioSource* s : std::set<AudioSource*>(_sources)) s->Disconnect();
    for (AudioListener* l : _listeners) l->_audio = nullptr;
    if (Engine::HasCurrent()) engine().RemoveSubsystem(this);
}

Audio* Audio::Current() { return Engine::HasCurrent() ? engine().GetSubsystem<Audio>() : nullptr; }

const AudioClip* Audio::FindClip(const std::string& name) {
    if (const AudioClip* c = _clips.Find(name)) return c;
    // insert reports true just for a name not seen before, which limits the warning to one per
    // name. The library is searched on every call, so a clip added later is still found.
    if (_unknownClips.insert(name).second) Log().warn("audio: unknown clip \"{}\"", name);
    return nullptr;
}

void Audio::SetMasterMute(bool mute) {
    _mute = mute;
    ApplyMaster();
}

void Audio::SetMasterVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMaster();
}

void Audio::ApplyMaster() { _backend->SetMasterGain(_mute ? 0.0f : _volume); }

// Detaching first avoids a duplicate and moves a listener that attaches again to the back, the
// place EndFrame reads.
void Audio::Attach(AudioListener* l) {
    Detach(l);
    _listeners.push_back(l);
}

void Audio::Detach(AudioListener* l) { _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), l), _listeners.end()); }

void Audio::EndFrame() {
    if (!_listeners.empty()) {
        AudioListener* l = _listeners.back();
        _listener = l->transform().position();
        _planar = l->planar;
    } else {
        _listener = {};
        _planar = true;
    }
    // The listener goes first so that sources sync against this frame's position, and both come
    // before the backend advances.
    _backend->SetListener(_listener);
    for (AudioSource* s : _sources) s->Sync(_listener, _planar);

    double real = Engine::HasCurrent() ? engine().time.unscaledDeltaTime : 0.0;
    _backend->Advance(real);
    if (_kind == AudioBackendKind::Loopback) {
        // Nothing drains the loopback mix by itself: pull this frame's share so that sources
        // move on in real time, and keep it if a test listens.
        _renderCarry += real * kAudioSampleRate;
        // Render takes whole frames, so the fraction is carried over. At 44100 Hz a 1/144 s frame
        // is worth 306.25: three frames render 306 and the fourth 307.
        int frames = int(std::floor(_renderCarry));
        _renderCarry -= frames;
        std::vector<float> mixed = _backend->Render(frames);
        if (_capturing) _capture.insert(_capture.end(), mixed.begin(), mixed.end());
    }
}

}  // namespace bx
