/*
 * Binds template names to component classes in the global registry, which has to happen before a
 * template using them is loaded. The strings are the lookup keys, so renaming one affects the
 * templates that mention it.
 */
#include "game/ragdoll/ragdoll_components.h"

#include "engine/core/templates.h"
#include "game/ragdoll/aim_arrow.h"
#include "game/ragdoll/doll.h"
#include "game/ragdoll/ground.h"
#include "game/ragdoll/stickman.h"
#include "game/ragdoll/stickman_part.h"

namespace brondix {

void RegisterRagdollComponents() {
    auto& reg = bx::ComponentRegistry::Global();
    reg.Register<Stickman>("Stickman");
    reg.Register<StickmanPart>("StickmanPart");
    reg.Register<Ground>("Ground");
    reg.Register<AimArrow>("AimArrow");
    reg.Register<Doll>("Doll");
    reg.Register<DollPart>("DollPart");
    reg.Register<TransformGetter>("TransformGetter");
    reg.Register<PoseGenerator>("PoseGenerator");
}

}  // namespace brondix
