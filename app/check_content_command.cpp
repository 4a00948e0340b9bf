/*
 * Builds content templates in a world, inspects both the built objects and the raw JSON, and
 * gathers faults as text lines, so one run can list several of them. RunCheckContent points the
 * process-wide Templates and SvgSprites objects at the chosen folder, sends each .json file to a
 * checker picked by its name, prints the results and then puts the old root back. The
 * Check...Content functions work on whatever root is set at the moment, which lets a single
 * attempt be checked with the same rules. An empty vector means no fault. ShowContentFaults stands
 * apart: it turns such a fault text into a small scene and shows it in its own window.
 */
#include "app/check_content_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/game_session.h"
#include "engine/core/engine.h"
#include "engine/core/main_loop.h"
#include "engine/core/templates.h"
#include "engine/media/input.h"
#include "engine/media/media.h"
#include "engine/media/media_components.h"
#include "engine/media/svg_sprites.h"
#include "engine/physics/collider.h"
#include "game/common/catalogue_ids.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/lang/language_data.h"
#include "game/level/coin_map.h"
#include "game/level/level_template_check.h"
#include "game/progress/catalogue.h"
#include "game/rewards/reward_content.h"
#include "game/ragdoll/ground.h"
#include "game/ragdoll/stickman_pose.h"
#include "game/ragdoll/stickman_template_check.h"
#include "game/vehicle/vehicle_template_check.h"

namespace brondix {

namespace {

namespace fs = std::filesystem;

// kLevels and kCharacters are counts, so their ids run from 0 to 21 and from 0 to 4. The vehicle
// limits are inclusive ids, and the lowest, -1, is the number used for poses without a vehicle.
constexpr int kLevels = 22, kCharacters = 5, kLowestVehicle = -1, kHighestVehicle = 18;
// The catalogue leaves this id without a name: no vehicle stands for it.
constexpr int kNamelessVehicle = 17;
// Template names carry no ".json": RunCheckContent cuts the extension off before it compares a
// file with this name.
constexpr const char* kPoseFile = "StickManPose";

std::string LevelTemplate(int id) { return "levels/map_" + std::to_string(id); }
// A non-empty mapTemplate wins over the id. ("levels/test_level" with id 3 gives
// "levels/test_level", an empty one gives "levels/map_3".)
std::string LevelTemplate(int id, const std::string& mapTemplate) {
    return mapTemplate.empty() ? LevelTemplate(id) : mapTemplate;
}
std::string PropTemplate(int id) { return "props/prop_" + std::to_string(id); }
std::string CharacterTemplate(int id) { return "characters/stickman_" + std::to_string(id); }

// Every "sprite" a document names must be a file under sprites/ (and, when `parse`, an SVG that
// reads). Walks the raw JSON so a sprite set through "set" overrides is seen too.
void CheckSprites(const nlohmann::json& node, const std::string& file, const std::string& at, bool parse,
                  std::vector<std::string>& errors) {
    // `at` grows into a JSON path on the way down: a sprite in the second component of the first
    // object is reported at "/objects/0/components/1/sprite". Scalars end the recursion, as
    // neither branch takes them.
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            std::string path = at + "/" + key;
            // An empty name counts as "no sprite" and goes to the else branch, where a string has
            // nothing to walk. A "sprite" that holds an object or array is still searched for
            // names further down.
            if (key == "sprite" && value.is_string() && !value.get<std::string>().empty()) {
                const std::string& name = value.get_ref<const std::string&>();
                auto& sprites = bx::SvgSprites::Global();
                // The error_code overload keeps exists() from throwing. A path that cannot be
                // queried gives false and is reported as missing.
                std::error_code ec;
                if (!fs::exists(sprites.PathOf(name), ec))
                    errors.push_back(fmt::format("{}:{}: no sprite \"{}\" ({} is missing)", file, path, name,
                                                 sprites.PathOf(name)));
                else if (parse && !sprites.Has(name))
                    errors.push_back(fmt::format("{}:{}: sprite \"{}\" does not read as SVG", file, path, name));
            } else {
                CheckSprites(value, file, path, parse, errors);
            }
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            CheckSprites(node[i], file, at + "/" + std::to_string(i), parse, errors);
    }
}

// Common ground of the template checks: the template system's own check comes first, with
// `inspect` handed to it for rules on the built objects, then the sprite walk over the document.
// Faults from both end up in one list, in that order.
std::vector<std::string> CheckTemplate(bx::World& world, const std::string& name, bool parseSprites,
                                       const bx::Templates::Inspect& inspect = {}) {
    auto& templates = bx::Templates::Global();
    std::vector<std::string> errors = templates.Check(world, name, inspect);
    // The sprite walk needs a parsed document, so it is skipped when Document() fails. What is
    // walked is the JSON and not the built objects, hence no world is needed here.
    if (auto doc = templates.Document(name)) CheckSprites(*doc.value(), templates.PathOf(name), "", parseSprites, errors);
    return errors;
}

// Counts the pose records that belong to one vehicle. A missing pose file, one that is not an
// array, or a record whose vehicle cannot be read adds nothing, so the result may be 0; damage in
// the file itself is reported by CheckPoseContent.
size_t PosesOfVehicle(int vehicle) {
    auto doc = bx::Templates::Global().Document(kPoseFile);
    size_t n = 0;
    if (doc && doc.value()->is_array())
        for (const auto& record : *doc.value())
            if (auto v = StickManPose::VehicleOf(record); v && v.value() == vehicle) ++n;
    return n;
}

// Records for -1 are the poses taken without a vehicle, and these are what a character template is
// checked against.
size_t PosesWithoutVehicle() { return PosesOfVehicle(-1); }

std::vector<std::string> CheckVehicle(bx::World& world, const std::string& name, int id, bool parseSprites) {
    // The pose count is taken before the template is built and passed into the inspection, so the
    // vehicle's rules can be held against the pose file as well as its own JSON.
    const size_t poses = PosesOfVehicle(id);
    const std::string file = bx::Templates::Global().PathOf(name);
    return CheckTemplate(world, name, parseSprites,
                         [&](const std::vector<bx::Object*>& roots, std::vector<std::string>& errors) {
                             CheckVehicleTemplate(roots.front(), file, id, poses, errors);
                         });
}

// Works like CheckVehicle, but takes no id: each character is measured against the same set of
// poses, those without a vehicle.
std::vector<std::string> CheckCharacter(bx::World& world, const std::string& name, bool parseSprites) {
    const size_t poses = PosesWithoutVehicle();
    const std::string file = bx::Templates::Global().PathOf(name);
    return CheckTemplate(world, name, parseSprites,
                         [&](const std::vector<bx::Object*>& roots, std::vector<std::string>& errors) {
                             CheckStickmanTemplate(roots.front(), file, poses, errors);
                         });
}

// The templates the gameplay controller of a scene names must be there.
void CheckControllerTemplates(const std::vector<bx::Object*>& roots, const std::string& file,
                              std::vector<std::string>& errors) {
    auto& templates = bx::Templates::Global();
    // A std::function is used because the lambda has to call itself for the children. The path it
    // carries names the exact component, such as
    // "/objects/0/children/2/components/1(GameplayController)".
    std::function<void(bx::Object*, const std::string&)> visit = [&](bx::Object* o, const std::string& at) {
        const auto& comps = o->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            // Components of other types give null from the cast and are passed over, but their
            // object's children are still visited below.
            auto* gc = dynamic_cast<GameplayController*>(comps[i].get());
            if (!gc) continue;
            std::string where = fmt::format("{}:{}/components/{}(GameplayController)", file, at, i);
            // countText may be left empty and is then not looked up. Entries of ListCharacter and
            // the poseResource have no such exception: an empty name there is looked up like any
            // other.
            if (!gc->countText.empty() && !templates.Exists(gc->countText))
                errors.push_back(fmt::format("{}/countText: no template \"{}\"", where, gc->countText));
            for (size_t k = 0; k < gc->ListCharacter.size(); ++k)
                if (!templates.Exists(gc->ListCharacter[k]))
                    errors.push_back(
                        fmt::format("{}/ListCharacter/{}: no template \"{}\"", where, k, gc->ListCharacter[k]));
            if (!templates.Exists(gc->poseResource))
                errors.push_back(fmt::format("{}/poseResource: no file {}", where, templates.PathOf(gc->poseResource)));
        }
        for (size_t i = 0; i < o->childCount(); ++i) visit(o->Child(i), fmt::format("{}/children/{}", at, i));
    };
    for (size_t i = 0; i < roots.size(); ++i) visit(roots[i], "/objects/" + std::to_string(i));
}

// A level needs somewhere to land: without ground a thrown body falls until the time limit.
void CheckLevelGround(const std::vector<bx::Object*>& roots, const std::string& file,
                      std::vector<std::string>& errors) {
    // Searches depth first and stops at the first hit. Both components must sit on the same
    // object: a Ground on a parent with the collider on its child does not count.
    std::function<bool(bx::Object*)> grounded = [&](bx::Object* o) {
        if (o->GetComponent<Ground>() && o->GetComponent<bx::Collider>()) return true;
        for (size_t i = 0; i < o->childCount(); ++i)
            if (grounded(o->Child(i))) return true;
        return false;
    };
    // none_of is true for an empty list too, so a level without root objects is also reported as
    // having no ground.
    if (std::none_of(roots.begin(), roots.end(), grounded))
        errors.push_back(file + ": no ground to land on (an object with a Ground and a collider)");
}

std::vector<std::string> CheckCoin(bx::World& world, const std::string& name, bool parseSprites) {
    const std::string file = bx::Templates::Global().PathOf(name);
    return CheckTemplate(world, name, parseSprites,
                         [&](const std::vector<bx::Object*>& roots, std::vector<std::string>& errors) {
                             CheckCoinTemplate(roots.front(), file, errors);
                         });
}

std::vector<std::string> CheckLevel(bx::World& world, const std::string& name, bool parseSprites) {
    auto& templates = bx::Templates::Global();
    const std::string file = templates.PathOf(name);
    // The id stays -1 when the name does not have the levels/map_N form, as with the test level,
    // and CheckMapTemplate is given that -1.
    int id = -1;
    std::sscanf(name.c_str(), "levels/map_%d", &id);
    // Filled by the callback below while the level is inspected and read after CheckTemplate
    // returns. If the callback is never called, `coin` stays empty and the coin check is skipped.
    std::string coin, coinWhere;
    auto errors = CheckTemplate(world, name, parseSprites,
                                [&](const std::vector<bx::Object*>& roots, std::vector<std::string>& errors) {
                                    CheckLevelGround(roots, file, errors);
                                    CheckMapTemplate(
                                        roots.front(), file, id,
                                        [&](const std::string& t, const std::string& where) {
                                            coin = t;
                                            coinWhere = where;
                                        },
                                        errors);
                                });
    // The coin the level places is checked once the level's own build is gone.
    if (!coin.empty()) {
        if (!templates.Exists(coin)) {
            errors.push_back(fmt::format("{}: no template \"{}\"", coinWhere, coin));
        } else {
            auto more = CheckCoin(world, coin, parseSprites);
            // Coin faults are prefixed with the place in the level that names the coin, so the
            // reader sees both which level is affected and where in the coin's own file the fault
            // lies.
            for (auto& e : more) errors.push_back(fmt::format("{}: coin \"{}\": {}", coinWhere, coin, e));
        }
    }
    return errors;
}

std::vector<std::string> CheckProp(bx::World& world, const std::string& name, int id, bool parseSprites) {
    const std::string file = bx::Templates::Global().PathOf(name);
    return CheckTemplate(world, name, parseSprites,
                         [&](const std::vector<bx::Object*>& roots, std::vector<std::string>& errors) {
                             CheckPropTemplate(roots.front(), file, id, errors);
                         });
}

// Shortens messages for the report by cutting out the root wherever it appears, since one line can
// hold several paths. With root "/data", "/data/levels/map_3.json:/objects/0" becomes
// "levels/map_3.json:/objects/0".
std::string Relative(std::string line, const std::string& root) {
    const std::string prefix = root + "/";
    for (size_t at; (at = line.find(prefix)) != std::string::npos;) line.erase(at, prefix.size());
    return line;
}

}  // namespace

// Asks only whether the files exist and builds nothing, which makes it cheap enough to run before
// the full checks. The first thing missing is returned, in the order map template, level,
// character.
std::optional<std::string> MissingContent(int level, int character, const std::string& mapTemplate) {
    auto& templates = bx::Templates::Global();
    if (!mapTemplate.empty() && !templates.Exists(mapTemplate))
        return fmt::format("no level template \"{}\" ({} is missing)", mapTemplate, templates.PathOf(mapTemplate));
    // With a mapTemplate given, this looks up the same name again and passes, so the level's own
    // file is not required. Without one, level 21 needs "levels/map_21".
    if (!templates.Exists(LevelTemplate(level, mapTemplate))) return fmt::format("level {} is not in the game yet", level);
    if (character >= 0 && !templates.Exists(CharacterTemplate(character)))
        return fmt::format("character {} is not in the game yet", character);
    return std::nullopt;
}

std::vector<std::string> CheckAttemptContent(bx::World& world, const std::string& scene, int level, int character,
                                             const std::string& mapTemplate) {
    // Stops here when something is missing, because the checks below would only repeat the same
    // absence as a longer list of faults.
    if (auto missing = MissingContent(level, character, mapTemplate)) return {*missing};
    std::vector<std::string> faults = bx::Templates::Global().Check(world, "scenes/" + scene);
    // Appends one checker's faults to the list. The call order below is the order in which the
    // player reads them: scene, poses, level, character.
    auto add = [&faults](std::vector<std::string> more) { faults.insert(faults.end(), more.begin(), more.end()); };
    add(CheckPoseContent());
    add(CheckLevelContent(world, level, mapTemplate));
    if (character >= 0) add(CheckCharacterContent(world, character));
    return faults;
}

// Each fault gets its own line, indented by two spaces. ShowContentFaults splits its message at
// these line breaks again before folding.
std::string DescribeFaults(const std::vector<std::string>& faults) {
    std::string message = "damaged content, not played:";
    for (const auto& f : faults) message += "\n  " + f;
    return message;
}

int ShowContentFaults(const std::string& message, long frames) {
    // Long paths are folded so that every fault can be read in the window.
    std::string shown;
    // Takes the message apart line by line. When no further line break is found, `start` jumps to
    // the end of the message, which ends the loop.
    for (size_t start = 0; start < message.size();) {
        size_t end = message.find('\n', start);
        std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? message.size() : end + 1;
        const size_t width = 96;
        while (line.size() > width) {
            // Prefers to break after a space or a slash, so that paths split between folders. The
            // break character stays on the upper line, which can therefore be 97 characters long.
            size_t cut = line.find_last_of(" /", width);
            // A break point before column 20 is ignored, as it may lie in the six-space indent of
            // a continued line and the loop would then make no progress. A line of 200 unbroken
            // characters gives 97, then 97 out of the remaining 109 (103 plus the indent), and
            // last a line of 18.
            if (cut == std::string::npos || cut < 20) cut = width;
            shown += line.substr(0, cut + 1) + "\n";
            line = "      " + line.substr(cut + 1);
        }
        shown += line + "\n";
    }
    // The scene below names its components by type, so the media components are registered before
    // it is loaded.
    bx::RegisterMediaComponents();
    bx::Engine engine;
    bx::MediaOptions mo;
    mo.title = "Brondix: damaged content";
    bx::Media media(mo);
    // Without a working window nothing can be shown, but the status is the same 1 as after a shown
    // message, so the caller still sees a refusal.
    if (!media.ok()) return 1;
    engine.AddSubsystem(&media);
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Camera"}, {"components", {{{"type", "Camera"}, {"backgroundColor", "#3A1F24FF"}}}}},
          {{"name", "UI"},
           {"components", {{{"type", "Canvas"}}}},
           {"children",
            {{{"name", "Message"},
              {"components",
               {{{"type", "Label"}, {"text", shown + "\nEsc closes this window."}, {"fontSize", 20},
                 {"alignment", "TopLeft"}, {"size", {1200, 660}}, {"color", "#FFE8E0FF"}}}}}}}}}}};
    // The scene exists only in memory. It is defined under a name in Templates so that it can go
    // through the ordinary scene loader, without a file in the content folder, which may be the
    // very thing that is damaged.
    bx::Templates::Global().Define("scenes/ContentFaults", scene);
    engine.world.SetSceneLoader(
        [](bx::World& w, const std::string& n) { return bx::Templates::Global().LoadScene(w, n); });
    if (engine.world.LoadSceneNow("ContentFaults")) {
        bx::FramePacer pacer;
        // A negative `frames` runs until a quit is requested; 0 draws no frame at all. Escape only
        // requests the quit, which the loop condition sees before the next frame.
        for (long f = 0; !engine.quitRequested() && (frames < 0 || f < frames); ++f) {
            bx::PacedFrame(engine, pacer);
            if (bx::CurrentInput().GetKeyDown(bx::Key::Escape)) engine.RequestQuit();
        }
    }
    // Teardown runs in reverse: the world's objects go first, while the media subsystem is still
    // attached, then the subsystem is taken out before `media` is destroyed at the end of the
    // scope.
    engine.world.Clear();
    engine.RemoveSubsystem(&media);
    return 1;
}

// Three outcomes: a missing file gives one line, a file that cannot be parsed gives the parser's
// error, and otherwise the records are checked against vehicle ids from -1 to 18.
std::vector<std::string> CheckPoseContent() {
    auto& templates = bx::Templates::Global();
    if (!templates.Exists(kPoseFile)) return {templates.PathOf(kPoseFile) + ": the pose file is missing"};
    auto doc = templates.Document(kPoseFile);
    if (!doc) return {doc.error()};
    return CheckStickManPoseFile(*doc.value(), templates.PathOf(kPoseFile), kLowestVehicle, kHighestVehicle);
}

std::vector<std::string> CheckLanguageContent() {
    auto& templates = bx::Templates::Global();
    const std::string file = templates.PathOf(LanguageData::kFile);
    if (!templates.Exists(LanguageData::kFile)) return {file + ": the language file is missing"};
    auto doc = templates.Document(LanguageData::kFile);
    if (!doc) return {doc.error()};
    // The two passes are independent: the first looks at the document's entries, the second at its
    // glyphs. Their faults are joined, so a document can fail on both at once.
    std::vector<std::string> faults = CheckLanguageDocument(*doc.value(), file);
    std::vector<std::string> glyphs = CheckLanguageGlyphs(*doc.value(), file);
    faults.insert(faults.end(), glyphs.begin(), glyphs.end());
    return faults;
}

// The rewards' three files, each by its own rules.
constexpr const char* kRewardFiles[] = {RewardContent::kWheelFile, RewardContent::kDailyFile, RewardContent::kPacksFile};

// `name` should be one of kRewardFiles. Only the wheel and daily names are compared, and whatever
// is left is read by the rules of the packs file.
std::vector<std::string> CheckRewardContent(const std::string& name) {
    auto& templates = bx::Templates::Global();
    const std::string file = templates.PathOf(name);
    if (!templates.Exists(name)) return {file + ": the rewards file is missing"};
    auto doc = templates.Document(name);
    if (!doc) return {doc.error()};
    if (name == RewardContent::kWheelFile) return CheckWheelDocument(*doc.value(), file);
    if (name == RewardContent::kDailyFile) return CheckDailyDocument(*doc.value(), file);
    return CheckPacksDocument(*doc.value(), file);
}

// `kindNumber` is cast to CatalogueKind unchecked, so callers keep it within the enum;
// RunCheckContent uses 0 to 3. Faults are returned, while `notes` takes remarks that do not make
// the check fail and may be null.
std::vector<std::string> CheckCatalogueContent(int kindNumber, std::vector<std::string>* notes) {
    const auto kind = CatalogueKind(kindNumber);
    auto& templates = bx::Templates::Global();
    const std::string name = Catalogue::File(kind), file = templates.PathOf(name);
    if (!templates.Exists(name)) return {file + ": the catalogue file is missing"};
    auto doc = templates.Document(name);
    if (!doc) return {doc.error()};
    // The lambda tells the document check whether a text key exists, by asking LanguageData. The
    // catalogue rules thus need no knowledge of how the texts are stored.
    std::vector<std::string> faults = CheckCatalogueDocument(
        *doc.value(), file, kind, [](std::string_view key) { return LanguageData::Find(key).has_value(); });
    const nlohmann::json& d = *doc.value();
    // The icon pass indexes into "items", so it needs that shape. Indexing a const JSON object
    // with an absent key is not allowed, which is why contains() is asked first.
    if (!d.is_object() || !d.contains("items") || !d["items"].is_array()) return faults;
    // Characters and vehicles are all in the game, so each must have its picture; the icons of
    // maps and props come with them and are listed until they are drawn.
    const bool required = kind == CatalogueKind::Character || kind == CatalogueKind::Vehicle;
    std::vector<std::string> undrawn;
    auto& sprites = bx::SvgSprites::Global();
    for (size_t i = 0; i < d["items"].size(); ++i) {
        const nlohmann::json& item = d["items"][i];
        // Items without a string icon are skipped here: get_ref would throw on another type. An
        // empty icon is passed over as well, two lines down.
        if (!item.is_object() || !item.contains("icon") || !item["icon"].is_string()) continue;
        const std::string& icon = item["icon"].get_ref<const std::string&>();
        if (icon.empty()) continue;
        std::error_code ec;
        const std::string at = fmt::format("{}:/items/{}/icon", file, i);
        if (!fs::exists(sprites.PathOf(icon), ec)) {
            if (required)
                faults.push_back(fmt::format("{}: no sprite \"{}\" ({} is missing)", at, icon, sprites.PathOf(icon)));
            else
                undrawn.push_back("\"" + icon + "\"");
        } else if (!sprites.Has(icon)) {
            faults.push_back(fmt::format("{}: sprite \"{}\" does not read as SVG", at, icon));
        }
    }
    if (notes && !undrawn.empty()) {
        std::string list;
        // Joins the names into one note per catalogue file, for example: 2 icon(s) not drawn yet:
        // "a", "b".
        for (const auto& u : undrawn) list += (list.empty() ? "" : ", ") + u;
        notes->push_back(fmt::format("{}: {} icon(s) not drawn yet: {}", file, undrawn.size(), list));
    }
    return faults;
}

std::vector<std::string> CheckLevelContent(bx::World& world, int level, const std::string& mapTemplate) {
    return CheckLevel(world, LevelTemplate(level, mapTemplate), false);
}

std::vector<std::string> CheckCharacterContent(bx::World& world, int character) {
    return CheckCharacter(world, CharacterTemplate(character), false);
}

std::string VehicleTemplate(int id) { return "vehicles/vehicle_" + std::to_string(id); }

std::vector<std::string> CheckVehicleContent(bx::World& world, int vehicle) {
    return CheckVehicle(world, VehicleTemplate(vehicle), vehicle, false);
}

CLI::App* AddCheckContentCommand(CLI::App& app, std::string& contentDir) {
    CLI::App* cmd = app.add_subcommand(
        "check-content", "load and validate every content file and scene; list each error with its place");
    cmd->add_option("--content", contentDir, "content folder (default: $BRONDIX_CONTENT, else the shipped content)");
    return cmd;
}

int RunCheckContent(const std::string& contentDir) {
    auto& templates = bx::Templates::Global();
    // The templates are shared by the whole process, so the root in force is kept and set again at
    // the end. The early return for a bad folder comes before anything has been changed.
    const std::string saved = templates.ContentRoot();
    std::string root = contentDir.empty() ? saved : contentDir;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "brondix check-content: %s is not a folder\n", root.c_str());
        return 2;
    }
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    RegisterAllComponents();
    templates.SetContentRoot(root);
    bx::SvgSprites::Global().Reset();

    std::vector<fs::path> files;
    // Uses the error_code forms, so a folder that cannot be read ends the walk without throwing.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is not defined by the standard library. Sorting makes the report come out in
    // the same order for the same files.
    std::sort(files.begin(), files.end());

    bx::Engine engine;
    size_t errorCount = 0, badFiles = 0;
    std::printf("content %s\n", root.c_str());
    // Prints one file's result and adds to the totals. The exit status depends on errorCount, so
    // faults have to pass through here to count.
    auto report = [&](const std::string& rel, const std::vector<std::string>& errors) {
        if (errors.empty()) {
            std::printf("  ok     %s\n", rel.c_str());
            return;
        }
        ++badFiles;
        errorCount += errors.size();
        std::printf("  ERROR  %s: %zu error(s)\n", rel.c_str(), errors.size());
        for (const auto& e : errors) std::printf("         %s\n", Relative(e, root).c_str());
    };
    // Remember which of the fixed files were met during the walk. Those still unseen afterwards
    // are checked by name, which reports them as missing.
    bool sawPoses = false, sawLanguage = false;
    std::vector<bool> sawCatalogue(4, false);
    std::vector<bool> sawReward(std::size(kRewardFiles), false);
    std::vector<std::string> notes;
    for (const fs::path& path : files) {
        std::string rel = fs::relative(path, root, ec).generic_string();
        // Drops the five characters of ".json", turning "levels/map_3.json" into the template name
        // "levels/map_3". The rfind(prefix, 0) == 0 tests below mean "starts with".
        std::string name = rel.substr(0, rel.size() - 5);
        std::vector<std::string> errors;
        if (name == kPoseFile) {
            sawPoses = true;
            errors = CheckPoseContent();
        } else if (name.rfind("lang/", 0) == 0) {
            if (name == LanguageData::kFile) {
                sawLanguage = true;
                errors = CheckLanguageContent();
            } else {
                errors.push_back(path.string() + ": not a language file of the game (" +
                                 std::string(LanguageData::kFile) + ".json is the only one)");
            }
        } else if (name.rfind("catalogue/", 0) == 0) {
            // Looks for the kind whose file has this name. Reaching 4 means no match, so a stray
            // file in the folder is refused by name instead of being checked.
            int kind = 0;
            while (kind < 4 && Catalogue::File(CatalogueKind(kind)) != name) ++kind;
            if (kind < 4) {
                sawCatalogue[size_t(kind)] = true;
                errors = CheckCatalogueContent(kind, &notes);
            } else {
                errors.push_back(path.string() + ": not a catalogue file of the game (catalogue/characters, "
                                                 "vehicles, props and maps)");
            }
        } else if (name.rfind("rewards/", 0) == 0) {
            size_t k = 0;
            while (k < std::size(kRewardFiles) && name != kRewardFiles[k]) ++k;
            if (k < std::size(kRewardFiles)) {
                sawReward[k] = true;
                errors = CheckRewardContent(name);
            } else {
                errors.push_back(path.string() + ": not a rewards file of the game (rewards/lucky_spin, "
                                                 "daily_bonus and coin_packs)");
            }
        } else if (name.rfind("characters/", 0) == 0) {
            errors = CheckCharacter(engine.world, name, true);
        } else if (name.rfind("vehicles/", 0) == 0) {
            int id = -1;
            // sscanf alone is too lenient: it reads 7 from both "vehicle_07" and "vehicle_7x".
            // Building the name again from the id and comparing it leaves "vehicle_7" as the only
            // spelling.
            if (std::sscanf(name.c_str(), "vehicles/vehicle_%d", &id) != 1 || VehicleTemplate(id) != name || id < 0 ||
                id > kHighestVehicle || id == kNamelessVehicle)
                errors.push_back(path.string() + ": not a vehicle of the game (vehicles/vehicle_0 to "
                                                 "vehicles/vehicle_18, without 17)");
            else
                errors = CheckVehicle(engine.world, name, id, true);
        } else if (name.rfind("props/", 0) == 0) {
            int id = -1;
            // Same round trip as for vehicles. NO_PROP is excluded separately, because it stands
            // for an empty place and has no template.
            if (std::sscanf(name.c_str(), "props/prop_%d", &id) != 1 || PropTemplate(id) != name ||
                !CatalogueIds::IsProp(id) || id == CatalogueIds::NO_PROP)
                errors.push_back(path.string() + ": not a prop of the game (props/prop_0 to props/prop_9)");
            else
                errors = CheckProp(engine.world, name, id, true);
        } else {
            const bool scene = name.rfind("scenes/", 0) == 0;
            const bool level = name.rfind("levels/", 0) == 0;
            if (level) {
                errors = CheckLevel(engine.world, name, true);
            } else {
                // Files outside the folders handled above get an inspection that fits them: scenes
                // have their controllers' template names looked up, and other templates get the
                // coin rules only if their first root carries a CoinMap. The lambdas hold
                // references to `name`, so they must be used within this pass of the loop.
                bx::Templates::Inspect inspect;
                if (scene)
                    inspect = [&](const std::vector<bx::Object*>& roots, std::vector<std::string>& out) {
                        CheckControllerTemplates(roots, templates.PathOf(name), out);
                    };
                else
                    inspect = [&](const std::vector<bx::Object*>& roots, std::vector<std::string>& out) {
                        if (roots.front()->GetComponent<CoinMap>())
                            CheckCoinTemplate(roots.front(), templates.PathOf(name), out);
                    };
                errors = CheckTemplate(engine.world, name, true, inspect);
            }
            if (level) {
                int id = -1;
                // Unlike vehicles and props, a level with an unknown name still has its content
                // checked. The name fault is inserted at the front so that it is read first.
                if (name != kTestLevelTemplate &&
                    (std::sscanf(name.c_str(), "levels/map_%d", &id) != 1 || LevelTemplate(id) != name ||
                     id >= kLevels))
                    errors.insert(errors.begin(), path.string() + ": not a level of the game (levels/map_0 to "
                                                                 "levels/map_21, or the test level)");
            }
        }
        report(rel, errors);
    }
    // These calls come after the walk, once it is certain that the file was not met.
    if (!sawPoses) report(std::string(kPoseFile) + ".json", CheckPoseContent());
    if (!sawLanguage) report(std::string(LanguageData::kFile) + ".json", CheckLanguageContent());
    for (int kind = 0; kind < 4; ++kind)
        if (!sawCatalogue[size_t(kind)])
            report(Catalogue::File(CatalogueKind(kind)) + ".json", CheckCatalogueContent(kind, &notes));
    for (size_t k = 0; k < std::size(kRewardFiles); ++k)
        if (!sawReward[k]) report(std::string(kRewardFiles[k]) + ".json", CheckRewardContent(kRewardFiles[k]));
    for (const auto& note : notes) std::printf("  note   %s\n", Relative(note, root).c_str());
    // The catalogue sells every character, so each must have its template.
    for (int c = 0; c < kCharacters; ++c)
        if (!templates.Exists(CharacterTemplate(c)))
            report(CharacterTemplate(c) + ".json",
                   {fmt::format("{}: missing (the catalogue has characters 0 to {})",
                                templates.PathOf(CharacterTemplate(c)), kCharacters - 1)});

    // A fixed file that was not found is still counted as checked, since it has been reported.
    // With 40 files on disk and only the pose file absent, the summary says 41.
    const size_t unseen = size_t(std::count(sawCatalogue.begin(), sawCatalogue.end(), false)) +
                          size_t(std::count(sawReward.begin(), sawReward.end(), false));
    std::printf("%zu file(s) checked: %s\n", files.size() + (sawPoses ? 0 : 1) + (sawLanguage ? 0 : 1) + unseen,
                errorCount ? fmt::format("{} error(s) in {} file(s)", errorCount, badFiles).c_str() : "no errors");
    // Restores the caller's root and resets the sprites again, so that sprites read from the
    // checked folder do not carry over to the old one.
    templates.SetContentRoot(saved);
    bx::SvgSprites::Global().Reset();
    return errorCount ? 1 : 0;
}

}  // namespace brondix
