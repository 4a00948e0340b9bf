#pragma once
namespace bx {
// Registers AudioSource and AudioListener under those names for templates.
void RegisterAudioComponents();
}  // namespace bx
