#pragma once

namespace brondix {

// Registers the gameplay scene's components by their type names (templates and scenes use them).
void RegisterGameplayComponents();

}  // namespace brondix
