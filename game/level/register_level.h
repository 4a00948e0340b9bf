#pragma once

namespace brondix {

// Registers the level's components by their type names (templates and scenes use them).
void RegisterLevelComponents();

}  // namespace brondix
