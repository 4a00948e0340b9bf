/*
 * Stays attached to the current Audio only while enabled; the destructor detaches as well, and
 * clearing _audio in OnDisable prevents a second Detach.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/core/fields.h"

namespace bx {

AudioListener::~AudioListener() {
    if (_audio) _audio->Detach(this);
}

void AudioListener::Read(FieldReader& r) { r("planar", planar); }

void AudioListener::OnEnable() {
    _audio = Audio::Current();
    if (_audio) _audio->Attach(this);
}

void AudioListener::OnDisable() {
    if (_audio) _audio->Detach(this);
    _audio = nullptr;
}

}  // namespace bx
