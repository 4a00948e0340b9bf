#pragma once
// Writes clips as 16-bit mono WAV files: for listening to the synthesiser and checking it with
// ordinary tools. Debug use only; the game never writes sound files.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace bx {

Result<void> WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate = kAudioSampleRate);
inline Result<void> WriteWav(const std::string& path, const AudioClip& clip) {
    return WriteWav(path, clip.samples, clip.sampleRate);
}

class ClipLibrary;
// Every clip of the library as "<folder>/<name>.wav" (the folder must exist).
Result<void> WriteClipLibrary(const ClipLibrary& library, const std::string& folder);

}  // namespace bx
