// Voices on OpenAL Soft: one AL source per voice, one AL buffer per clip (made on first play).
// The loopback variant mixes into memory on request through ALC_SOFT_loopback.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace bx {

namespace {

// Opening a device that is not there makes the sound stack print a page of errors to stderr;
// the caller reports the outcome in one line instead, so stderr is muted for the attempt.
class QuietStderr {
public:
    // Works on the process's file descriptor, so output from other threads is muted too. Flushing
    // first sends text already buffered to the real stderr.
    QuietStderr() {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        // Redirects only when the saved copy exists, since otherwise the destructor could not
        // restore the stream. dup2 makes its own duplicate, so `null` can be closed right after.
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Flushed while still muted, so leftover buffered text goes to /dev/null and not to the
        // restored stream.
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

// A VoiceId indexes _sources, where source name 0 marks a free slot. Source turns a bad or
// destroyed id into 0, and the voice methods test for that before touching AL.
class OpenAlBackend final : public AudioBackend {
public:
    // Order matters: AL refuses to delete a buffer still attached to a source, so sources go
    // first, then buffers, then the context, and the device last. The null checks let this also
    // clean up after an Open that failed halfway.
    ~OpenAlBackend() override {
        if (_context) {
            alcMakeContextCurrent(_context);
            for (ALuint s : _sources)
                if (s) alDeleteSources(1, &s);
            for (auto& [clip, b] : _buffers) alDeleteBuffers(1, &b.id);
            for (ALuint b : _orphans) alDeleteBuffers(1, &b);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(_context);
        }
        if (_device) alcCloseDevice(_device);
    }

    bool Open(bool loopback) {
        _loopback = loopback;
        // Enough sources for every voice of a busy level (the default is 255).
        if (loopback) {
            auto openLoopback =
                reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            // These are extension entry points, looked up at run time; if either is missing, the
            // loopback variant cannot open.
            _render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            if (!openLoopback || !_render) return false;
            _device = openLoopback(nullptr);
            if (!_device) return false;
            // Key and value pairs ended by 0. Mono 16-bit output must match Render, which gives
            // the mixer one int16_t per frame.
            const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                    ALC_FREQUENCY, kAudioSampleRate, ALC_MONO_SOURCES, 1024, 0};
            _context = alcCreateContext(_device, attrs);
        } else {
            // Lives to the end of this block, so context creation is muted as well, and stderr is
            // back before Check can log.
            QuietStderr quiet;
            _device = alcOpenDevice(nullptr);
            if (!_device) return false;
            const ALCint attrs[] = {ALC_MONO_SOURCES, 1024, 0};
            _context = alcCreateContext(_device, attrs);
        }
        if (!_context || !alcMakeContextCurrent(_context)) return false;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alListener3f(AL_POSITION, 0, 0, 0);
        alListenerf(AL_GAIN, 1);
        return Check("opening the device");
    }

    VoiceId CreateVoice() override {
        ALuint s = 0;
        // Clears any earlier error, so the test below judges alGenSources alone.
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR || s == 0) return kNoVoice;
        // A new voice sits on the listener and is heard without distance loss until SetPlacement
        // says otherwise.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        for (size_t i = 0; i < _sources.size(); ++i)
            if (_sources[i] == 0) {
                _sources[i] = s;
                return VoiceId(i);
            }
        _sources.push_back(s);
        return VoiceId(_sources.size() - 1);
    }
    void DestroyVoice(VoiceId v) override {
        if (ALuint s = Source(v)) {
            alSourceStop(s);
            alDeleteSources(1, &s);
            _sources[size_t(v)] = 0;
        }
    }

    void Play(VoiceId v, const AudioClip* clip, bool loop) override {
        ALuint s = Source(v);
        // With nothing to play, the voice is left as it was, including a clip already sounding.
        if (!s || !clip || clip->samples.empty()) return;
        ALuint buffer = BufferFor(*clip);
        if (!buffer) return;
        // AL rejects a buffer change on a playing or paused source. Stopping also makes a repeated
        // Play start from the beginning.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, ALint(buffer));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(s);
        Check("playing a clip");
    }
    void Stop(VoiceId v) override {
        if (ALuint s = Source(v)) alSourceStop(s);
    }
    void SetLoop(VoiceId v, bool loop) override {
        if (ALuint s = Source(v)) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void SetGain(VoiceId v, float gain) override {
        if (ALuint s = Source(v)) alSourcef(s, AL_GAIN, std::max(0.0f, gain));
    }
    void SetPitch(VoiceId v, float pitch) override {
        if (ALuint s = Source(v)) alSourcef(s, AL_PITCH, std::max(0.0f, pitch));
    }
    void SetPlacement(VoiceId v, bool spatial, Vec3 p, float minDistance, float maxDistance) override {
        ALuint s = Source(v);
        if (!s) return;
        if (!spatial) {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
            return;
        }
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(s, AL_POSITION, p.x, p.y, p.z);
        // With AL's default rolloff the gain is reference / distance, clamped at both ends. For
        // min 2 and max 20 it is 1 up to distance 2, 0.25 at 8, and stays at 0.1 from 20 onwards.
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, minDistance));
        alSourcef(s, AL_MAX_DISTANCE, std::max(minDistance, maxDistance));
    }

    bool IsPlaying(VoiceId v) const override {
        ALuint s = Source(v);
        if (!s) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    float Pitch(VoiceId v) const override { return Getf(v, AL_PITCH); }
    float Gain(VoiceId v) const override { return Getf(v, AL_GAIN); }
    double PlaybackSeconds(VoiceId v) const override { return Getf(v, AL_SEC_OFFSET); }

    void SetListener(Vec3 p) override { alListener3f(AL_POSITION, p.x, p.y, p.z); }
    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, std::max(0.0f, gain)); }
    float MasterGain() const override {
        ALfloat g = 0;
        alGetListenerf(AL_GAIN, &g);
        return g;
    }

    // AL keeps its own time, so the step is ignored. The call collects errors left by setters that
    // do not check for themselves.
    void Advance(double) override { Check("the frame"); }

    std::vector<float> Render(int frames) override {
        // Other than in loopback mode the device mixes by itself and _render is null, so the
        // result is empty.
        if (!_loopback || frames <= 0) return {};
        std::vector<int16_t> pcm(static_cast<size_t>(frames));
        _render(_device, pcm.data(), frames);
        std::vector<float> out(pcm.size());
        for (size_t i = 0; i < pcm.size(); ++i) out[i] = float(pcm[i]) / 32768.0f;
        return out;
    }

private:
    // Remembers which sample storage was uploaded, so BufferFor can tell when a clip at the same
    // address has new contents.
    struct Buffer {
        ALuint id = 0;
        const float* data = nullptr;
        size_t size = 0;
    };

    ALuint Source(VoiceId v) const { return v >= 0 && size_t(v) < _sources.size() ? _sources[size_t(v)] : 0; }
    float Getf(VoiceId v, ALenum what) const {
        ALuint s = Source(v);
        ALfloat f = 0;
        if (s) alGetSourcef(s, what, &f);
        return f;
    }

    // Returns the clip's AL buffer, uploading on first use or when the sample pointer or length
    // differs from the last upload. Samples edited in place keep both, so they would go on playing
    // the old sound. Returns 0 on failure.
    ALuint BufferFor(const AudioClip& clip) {
        Buffer& b = _buffers[&clip];
        if (b.id && b.data == clip.samples.data() && b.size == clip.samples.size()) return b.id;
        // A clip replaced in its library: the old buffer may still be queued, so keep it to the end.
        if (b.id) _orphans.push_back(b.id);
        std::vector<int16_t> pcm(clip.samples.size());
        // Clamping before scaling keeps loud samples from wrapping round in 16 bits: 1.5 becomes
        // 32767 and -1 becomes -32767.
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = int16_t(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
        alGetError();
        alGenBuffers(1, &b.id);
        // The size is in bytes, two per sample. AL copies the data, so the local `pcm` may go away
        // afterwards.
        alBufferData(b.id, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * 2), clip.sampleRate);
        if (!Check("loading a clip")) {
            // An emptied entry no longer matches, so the next Play tries the upload again.
            b = Buffer{};
            return 0;
        }
        b.data = clip.samples.data();
        b.size = clip.samples.size();
        return b.id;
    }

    // Reports a sound library error; a few lines at most over a run, never a flood.
    bool Check(const char* during) {
        ALenum e = alGetError();
        if (e == AL_NO_ERROR) return true;
        // After five lines errors are no longer logged, but callers still get false.
        if (_errorsLogged < 5) {
            ++_errorsLogged;
            Log().warn("audio: sound library error 0x{:X} while {}", unsigned(e), during);
        }
        return false;
    }

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    LPALCRENDERSAMPLESSOFT _render = nullptr;
    bool _loopback = false;
    std::vector<ALuint> _sources;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    std::vector<ALuint> _orphans;
    int _errorsLogged = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenAlBackend(bool loopback) {
    auto b = std::make_unique<OpenAlBackend>();
    // On failure the half-opened backend is destroyed here, releasing whatever it had acquired,
    // and the caller gets null.
    if (!b->Open(loopback)) return nullptr;
    return b;
}

}  // namespace bx
