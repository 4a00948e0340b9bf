/*
 * Ties each component class to the string by which the global registry knows it; a changed string
 * no longer matches the templates and scenes that use the old one.
 */
#include "game/fx/register_fx.h"

#include "engine/core/templates.h"
#include "game/fx/camera_follow.h"
#include "game/fx/flying_text.h"
#include "game/fx/particle_controller.h"
#include "game/fx/time_scaled_audio.h"

namespace brondix {

void RegisterFxComponents() {
    auto& r = bx::ComponentRegistry::Global();
    r.Register<CameraFollow>("CameraFollow");
    r.Register<ParticleController>("ParticleController");
    r.Register<FlyingText>("FlyingText");
    r.Register<TimeScaleDependedAudio>("TimeScaleDependedAudio");
    r.Register<RandomAudio>("RandomAudio");
}

}  // namespace brondix
