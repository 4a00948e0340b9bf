/*
 * Enters both audio component types in the global ComponentRegistry, so it has to run before
 * templates that name them are read.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"

namespace bx {

void RegisterAudioComponents() {
    ComponentRegistry::Global().Register<AudioSource>("AudioSource");
    ComponentRegistry::Global().Register<AudioListener>("AudioListener");
}

}  // namespace bx
