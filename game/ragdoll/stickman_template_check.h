#pragma once
// What a character template must carry beyond well-typed fields, checked on the built (not yet
// created) tree: the fourteen segments, nested as the body finds them and each named once, every
// segment's sounds and bone sprite, the aim points, holder points that exist, and a start position
// for every pose without a vehicle. The body itself tolerates less; the game refuses less.
#include <string>
#include <vector>

namespace bx {
class Object;
}

namespace brondix {

// Appends one line per fault to `errors`, each as "FILE:PATH: what"; `file` is the template's file.
void CheckStickmanTemplate(bx::Object* root, const std::string& file, size_t posesWithoutVehicle,
                           std::vector<std::string>& errors);

}  // namespace brondix
