#pragma once
// Registers the media components under their type names for templates and scenes: Camera,
// SpriteRenderer, WorldText, ParticleEmitter, Canvas, Widget, Label, Image, Button, Toggle, Grid.
namespace bx {
void RegisterMediaComponents();
}
