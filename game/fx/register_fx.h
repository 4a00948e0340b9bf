#pragma once

namespace brondix {

// Registers the camera and effects components by their type names (templates and scenes use them).
void RegisterFxComponents();

}  // namespace brondix
