#pragma once
// The sound subsystem the app installs: it owns the backend and the clip library, keeps the
// listener on its AudioListener (the camera) and pushes source settings once per frame.
//
// Backend: BRONDIX_AUDIO=device|null|loopback, default device. Without a sound device it falls
// back to the null backend, says so in one info line and otherwise runs silently: sources still
// play, stop and loop on time. Loopback renders into memory for tests that listen to the mix.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "engine/core/engine.h"

namespace bx {

class AudioSource;
class AudioListener;

enum class AudioBackendKind { Device, Null, Loopback };
const char* ToString(AudioBackendKind kind);
// BRONDIX_AUDIO, or Device when unset; an unknown value is logged once and means Device.
AudioBackendKind AudioBackendFromEnvironment();

struct AudioOptions {
    AudioBackendKind backend = AudioBackendFromEnvironment();
    bool synthesiseClips = true;  // the game's clip set; tests may bring their own
    uint32_t seed = 1;
};

class Audio : public Subsystem {
public:
    using Options = AudioOptions;
    Audio() : Audio(Options{}) {}
    explicit Audio(Options options);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The Audio installed in the current engine, or nullptr.
    static Audio* Current();

    // The backend actually running (Null after a failed device open).
    AudioBackendKind backendKind() const { return _kind; }
    AudioBackend& backend() { return *_backend; }
    ClipLibrary& clips() { return _clips; }
    // Wall time the start-up synthesis took.
    double synthesisSeconds() const { return _synthesisSeconds; }

    // A clip by name; an unknown name is logged once and gives nullptr.
    const AudioClip* FindClip(const std::string& name);

    // The sound setting: silences everything without stopping it.
    void SetMasterMute(bool mute);
    bool masterMute() const { return _mute; }
    void SetMasterVolume(float volume);
    float masterVolume() const { return _volume; }

    // Loopback only: mixes the next frames now (empty on other backends).
    std::vector<float> Render(int frames) { return _backend->Render(frames); }
    // Loopback only: keep what the frames render, for TakeCapture.
    void SetCapture(bool on) { _capturing = on; }
    std::vector<float> TakeCapture() { return std::move(_capture); }

    Vec3 listenerPosition() const { return _listener; }

    void EndFrame() override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Attach(AudioSource* s) { _sources.insert(s); }
    void Detach(AudioSource* s) { _sources.erase(s); }
    void Attach(AudioListener* l);
    void Detach(AudioListener* l);
    void ApplyMaster();

    AudioBackendKind _kind = AudioBackendKind::Null;
    std::unique_ptr<AudioBackend> _backend;
    ClipLibrary _clips;
    double _synthesisSeconds = 0;
    std::set<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;  // the last enabled one hears
    std::set<std::string> _unknownClips;
    Vec3 _listener{};
    bool _planar = true;
    bool _mute = false;
    float _volume = 1;
    bool _capturing = false;
    std::vector<float> _capture;
    double _renderCarry = 0;
};

}  // namespace bx
