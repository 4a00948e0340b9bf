#pragma once
// `brondix check-content [--content DIR]`: loads every content file and scene, validates it and
// lists every error with its place (file and JSON path). The same checks guard the game: a level,
// character or pose file that is damaged is named and refused, never played around.
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace bx {
class World;
}

namespace brondix {

CLI::App* AddCheckContentCommand(CLI::App& app, std::string& contentDir);
// Exit status: 0 no error, 1 content errors, 2 a folder that cannot be checked.
int RunCheckContent(const std::string& contentDir);

// What the game has not got (yet), as a usage message: "level 21 is not in the game yet". None when
// the level's and the character's templates are there, damaged or not; a character below 0 is not
// asked about. A non-empty `mapTemplate` is played in place of the level's own template (the test
// level of the physics figures).
std::optional<std::string> MissingContent(int level, int character, const std::string& mapTemplate = {});

// Every fault of what one attempt loads, each as "FILE:PATH: what" (empty: fit to play): the scene,
// the pose file, the level and (unless below 0) the character; content not in the game yet is one
// line from MissingContent. The world only lends its object system: nothing is created in it.
std::vector<std::string> CheckAttemptContent(bx::World& world, const std::string& scene, int level, int character,
                                             const std::string& mapTemplate = {});
std::vector<std::string> CheckPoseContent();
// The language file's faults, the characters the font cannot draw among them. The game itself
// plays on with a damaged one (logged, each missing text shown as its key's name).
std::vector<std::string> CheckLanguageContent();
// The faults of one catalogue file (its items, their text keys, the icons of characters and
// vehicles); `notes` gets the map and prop icons not drawn yet, which come with their levels and props.
std::vector<std::string> CheckCatalogueContent(int kind, std::vector<std::string>* notes = nullptr);
// "damaged content, not played:" and one indented line per fault.
std::string DescribeFaults(const std::vector<std::string>& faults);
// The window game's refusal: a window that names the faults until it is closed (Esc, or after
// `frames` frames when not negative). Returns the exit status, 1.
int ShowContentFaults(const std::string& message, long frames);
std::vector<std::string> CheckLevelContent(bx::World& world, int level, const std::string& mapTemplate = {});
// The level fixture the physics figures (determinism hashes, fidelity, benchmarks) are measured on.
inline constexpr const char* kTestLevelTemplate = "levels/test_level";
std::vector<std::string> CheckCharacterContent(bx::World& world, int character);
// The template of a vehicle id and its faults (a vehicle the pose file has no start pose for
// among them).
std::string VehicleTemplate(int id);
std::vector<std::string> CheckVehicleContent(bx::World& world, int vehicle);

}  // namespace brondix
