/*
 * Ties each media component class to a name in the global ComponentRegistry, and so has to run
 * before anything looks these names up.
 */
#include "engine/media/media_components.h"

#include "engine/core/templates.h"
#include "engine/media/button.h"
#include "engine/media/camera.h"
#include "engine/media/grid.h"
#include "engine/media/image.h"
#include "engine/media/label.h"
#include "engine/media/particle_emitter.h"
#include "engine/media/sprite_renderer.h"
#include "engine/media/tween_position.h"
#include "engine/media/widget.h"
#include "engine/media/world_text.h"

namespace bx {

void RegisterMediaComponents() {
    auto& r = ComponentRegistry::Global();
    // The names are spelled out apart from the classes, so renaming a class leaves existing data
    // valid, while changing a string breaks data that uses it.
    r.Register<Camera>("Camera");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<WorldText>("WorldText");
    r.Register<ParticleEmitter>("ParticleEmitter");
    r.Register<Canvas>("Canvas");
    r.Register<Widget>("Widget");
    r.Register<Label>("Label");
    r.Register<Image>("Image");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<Grid>("Grid");
    r.Register<TweenPosition>("TweenPosition");
}

}  // namespace bx
