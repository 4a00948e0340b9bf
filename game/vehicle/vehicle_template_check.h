#pragma once
// The rules a vehicle template must keep beyond loading: what the vehicle's code expects of its
// objects. Each broken rule is one error naming the file and the JSON path inside it.
#include <string>
#include <vector>

namespace bx {
class Object;
}

namespace brondix {

// `id` is the vehicle id the file stands for; `poses` the number of start poses the pose file
// holds for it (each needs a start position on the vehicle).
void CheckVehicleTemplate(bx::Object* root, const std::string& file, int id, size_t poses,
                          std::vector<std::string>& errors);

}  // namespace brondix
