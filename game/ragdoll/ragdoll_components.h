#pragma once

namespace brondix {

// Makes the ragdoll's components known to templates: Stickman, StickmanPart, Ground, AimArrow.
void RegisterRagdollComponents();

}  // namespace brondix
