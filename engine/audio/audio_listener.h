#pragma once
// Where the sound is heard from: put one on the camera. With several, the last enabled one
// hears; with none, the listener stays at the origin.
#include "engine/core/component.h"

namespace bx {

class Audio;

class AudioListener : public Component {
public:
    // A side view: spatial sources are heard by their distance in the picture plane, ignoring
    // the camera's depth offset.
    bool planar = true;

    ~AudioListener() override;
    void Read(FieldReader& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;
    Audio* _audio = nullptr;
};

}  // namespace bx
