#pragma once
// The rules level, prop and coin templates must keep beyond loading: what the level's code
// expects of their objects. Each broken rule is one error naming the file and the JSON path
// inside it.
#include <functional>
#include <string>
#include <vector>

namespace bx {
class Object;
}

namespace brondix {

// A prop of catalogue id `id`: a Props with that id on its root, and something to collide with.
void CheckPropTemplate(bx::Object* root, const std::string& file, int id, std::vector<std::string>& errors);

// A pick-up coin: a CoinMap on its root beside a trigger collider.
void CheckCoinTemplate(bx::Object* root, const std::string& file, std::vector<std::string>& errors);

// A level that carries a Map: its id, its prop places as direct children of the root, at least
// five coin placers. `checkCoin` checks the coin template the Map names (and reports its errors).
void CheckMapTemplate(bx::Object* root, const std::string& file, int id,
                      const std::function<void(const std::string& coinTemplate, const std::string& where)>& checkCoin,
                      std::vector<std::string>& errors);

}  // namespace brondix
