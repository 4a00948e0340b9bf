// Damaged content is named and refused: the content check over the shipped content and over damaged
// copies, and the game's own refusal to play a damaged level, character or pose file.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "app/check_content_command.h"
#include "app/command_line.h"
#include "app/play_command.h"
#include "app/screenshot_command.h"
#include "app/sim_command.h"
#include "engine/core/templates.h"
#include "engine/media/svg_sprites.h"

namespace brondix {
namespace {

namespace fs = std::filesystem;

struct Output {
    int code;
    std::string out, err;
};

// Runs `run` with both output streams captured. googletest allows one capture per stream at a
// time, so calls must not be nested. The exit code is taken before the streams are read back, as
// reading ends the capture.
Output Capture(const std::function<int()>& run) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = run();
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

// A copy of the shipped content, damaged by `damage`, that the game reads while it lives.
class DamagedContent {
public:
    // The folder name joins the process id and a counter, so test processes running side by side,
    // and several copies within one process, do not share a folder. Leftovers under the same name
    // are removed first, because the recursive copy fails on files that already exist. The global
    // content root moves to the copy after the damage is done, so nothing read through it sees a
    // half-edited folder.
    explicit DamagedContent(const std::function<void(const fs::path&)>& damage) {
        static int n = 0;
        dir = fs::temp_directory_path() / ("brondix-damaged-" + std::to_string(getpid()) + "-" + std::to_string(++n));
        fs::remove_all(dir);
        fs::copy(BRONDIX_CONTENT_DIR, dir, fs::copy_options::recursive);
        damage(dir);
        bx::Templates::Global().SetContentRoot(dir.string());
        bx::SvgSprites::Global().Reset();
    }
    // Puts back the shipped root, not whichever root was set before, so two of these objects
    // should not be alive together. The root moves away before the folder is deleted.
    ~DamagedContent() {
        bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
        bx::SvgSprites::Global().Reset();
        fs::remove_all(dir);
    }
    // Public because the tests hand this folder to the content check as its argument.
    fs::path dir;
};

// The temporary stream closes at the end of the statement, so the text is on file before a
// following Read.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }
// A file that cannot be opened yields an empty string, on which the parse in EditJson throws.
std::string Read(const fs::path& file) {
    std::stringstream ss;
    ss << std::ifstream(file).rdbuf();
    return ss.str();
}
// Rewrites the whole file from the parsed document. The JSON type keeps object keys sorted, so
// members may change order in the copy, but array elements keep their places, and the indices in
// the expected error paths still hold.
void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json doc = nlohmann::json::parse(Read(file));
    edit(doc);
    Write(file, doc.dump(1));
}

// The damages the issue met, and a few more.
void CutCharacter(const fs::path& d) {
    // The first third of the text leaves the outermost object unclosed, so the file fails to parse
    // instead of merely lacking fields.
    std::string text = Read(d / "characters/stickman_2.json");
    Write(d / "characters/stickman_2.json", text.substr(0, text.size() / 3));
}
// The level's plaza, where the throw starts, made flat; its place in the file for the messages.
size_t PlazaIndex() {
    // Reads the shipped level and not the copy. The index is valid for both, since FlatFloor
    // changes a size and moves no child.
    nlohmann::json level = nlohmann::json::parse(Read(fs::path(BRONDIX_CONTENT_DIR) / "levels/map_0.json"));
    for (size_t i = 0; i < level["children"].size(); ++i)
        if (level["children"][i]["name"] == "Plaza") return i;
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and index 0 lets the caller go on.
    ADD_FAILURE() << "level 0 has no Plaza";
    return 0;
}
// The start of the message expected for FlatFloor, with the file, the Plaza's place and its first
// component, the collider. Callers append the broken rule where they check it.
std::string FlatFloorSaid() {
    return "levels/map_0.json:/children/" + std::to_string(PlazaIndex()) + "/components/0(BoxCollider)/size";
}
// Sets the height of the Plaza's box to 0 and leaves its other two sides positive, so a single
// side breaks the rule.
void FlatFloor(const fs::path& d) {
    EditJson(d / "levels/map_0.json",
             [](nlohmann::json& j) { j["children"][PlazaIndex()]["components"][0]["size"] = {28, 0, 4}; });
}
void BrokenLevel(const fs::path& d) { Write(d / "levels/map_3.json", "{ \"name\": \"Map3\", \"children\": [\n"); }
void BadPose(const fs::path& d) {
    // Split at the colons, the parts count from 0: "0.1" is part 0, "oops" is part 1 and "0" is
    // part 2. The error therefore names part 1 of the pose at index 1.
    EditJson(d / "StickManPose.json", [](nlohmann::json& j) { j[1]["ArmLUT"] = "0.1:oops:0"; });
}

// Plays an attempt through the same option parsing as the command line, so the tests also cover
// how a choice is refused there. A status of 0 or more from the parser is a finished run and
// becomes the exit code; a negative one means go on and simulate.
int Sim(std::vector<std::string> args) {
    CLI::App app{"test"};
    SharedOptions shared;
    AddSharedOptions(app, shared);
    SimOptions o;
    AddSimCommand(app, o);
    args.insert(args.begin(), "sim");
    if (int status = ParseCommandLine(app, args); status >= 0) return status;
    UseShared(o, shared);
    return RunSim(o);
}

TEST(CheckContent, TheShippedContentHasNoError) {
    Output r = Capture([] { return RunCheckContent(""); });
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no errors"), std::string::npos) << r.out;
    // A sample across the content folders. The "no errors" line alone would also hold for a check
    // that had skipped a folder.
    for (const char* file : {"StickManPose.json", "characters/stickman_4.json", "levels/map_0.json",
                             "levels/test_level.json", "scenes/Gameplayandroidgame.json", "fx/count_text.json",
                             "host/video_overlay.json", "lang/LanguageData.json"})
        EXPECT_NE(r.out.find(std::string("ok     ") + file), std::string::npos) << file;
}

// The damages add up to the summary line "8 error(s) in 7 file(s)". The pose file, the two
// character files, the two levels and the count text give one error each, which makes six. The
// scene gives two: the sprite changed here, and the entry in its character list whose template was
// removed.
TEST(CheckContent, ADamagedCopyHasEveryErrorNamedWithItsPlace) {
    DamagedContent content([](const fs::path& d) {
        CutCharacter(d);
        FlatFloor(d);
        BrokenLevel(d);
        BadPose(d);
        fs::remove(d / "characters/stickman_4.json");
        EditJson(d / "fx/count_text.json", [](nlohmann::json& j) { j["components"][0]["colour"] = 1; });
        EditJson(d / "scenes/Gameplayandroidgame.json", [](nlohmann::json& j) {
            // Searches depth first and points the first "sprite" it meets at a name that has no
            // file. Returning true stops the search at all levels, so one sprite changes and the
            // error count stays predictable.
            std::function<bool(nlohmann::json&)> drop = [&](nlohmann::json& n) {
                if (n.is_object()) {
                    // The comma makes the assignment first and then returns true.
                    if (n.contains("sprite")) return n["sprite"] = "Pannel", true;
                    for (auto& [k, v] : n.items())
                        if (drop(v)) return true;
                } else if (n.is_array()) {
                    for (auto& v : n)
                        if (drop(v)) return true;
                }
                return false;
            };
            drop(j);
        });
    });
    const std::string dir = content.dir.string();
    // With the global root back on the shipped content, the errors found can come only from the
    // folder passed as the argument.
    bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);  // --content names the folder
    Output r = Capture([&] { return RunCheckContent(dir); });
    EXPECT_EQ(r.code, 1);
    const std::string flat = FlatFloorSaid() + ": every side must be above 0";
    for (const std::string& expected : std::vector<std::string>{
             "StickManPose.json:/1/ArmLUT: key \"ArmLUT\": \"0.1:oops:0\": part 1 is not a number",
             "characters/stickman_2.json: not valid JSON at line",
             "characters/stickman_4.json: missing (the catalogue has characters 0 to 4)",
             flat,
             "levels/map_3.json: not valid JSON at line 2, column 1",
             "fx/count_text.json:/components/0(WorldText)/colour: unknown field",
             "scenes/Gameplayandroidgame.json:/objects/",
             "/sprite: no sprite \"Pannel\" (sprites/Pannel.svg is missing)",
             "(GameplayController)/ListCharacter/4: no template \"characters/stickman_4\"",
             "8 error(s) in 7 file(s)",
         })
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    // The root pointed at the shipped content before the call, so another value here would mean
    // that the check had switched it and not switched back.
    EXPECT_EQ(bx::Templates::Global().ContentRoot(), BRONDIX_CONTENT_DIR) << "the check leaves the content root";

    // A wrong folder is a usage error: code 2 with the message on the error stream, whereas
    // content errors give code 1 and are listed on standard output.
    Output usage = Capture([&] { return RunCheckContent(dir + "/no-such-folder"); });
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.err.find("is not a folder"), std::string::npos);
}

TEST(CheckContent, TheGameRefusesDamagedContentAndSaysWhatIsNotThereYet) {
    // One damage, the arguments of the run, and the exit code and error text it must end with.
    // Code 1 stands for damaged content, 2 for a choice that is not in the game. A character whose
    // file is gone falls under 2, while a missing pose file falls under 1.
    struct Case {
        std::function<void(const fs::path&)> damage;
        std::vector<std::string> args;
        int code;
        std::string named;
    };
    const Case cases[] = {
        {CutCharacter, {"--character", "2"}, 1, "characters/stickman_2.json: not valid JSON at line"},
        {BrokenLevel, {"--level", "3"}, 1, "levels/map_3.json: not valid JSON at line 2, column 1"},
        {FlatFloor, {}, 1, FlatFloorSaid() + ": every side must be above 0"},
        {FlatFloor, {"--double"}, 1, FlatFloorSaid()},
        {BadPose, {}, 1, "StickManPose.json:/1/ArmLUT"},
        {[](const fs::path& d) { Write(d / "levels/map_0.json", R"({ "name": "Map0" })"); }, {}, 1,
         "levels/map_0.json: no ground to land on"},
        {[](const fs::path& d) { fs::remove(d / "StickManPose.json"); }, {}, 1, "StickManPose.json: the pose file is missing"},
        {[](const fs::path&) {}, {"--level", "21"}, 2, "level 21 is not in the game yet"},
        {[](const fs::path& d) { fs::remove(d / "characters/stickman_3.json"); }, {"--character", "3"}, 2,
         "character 3 is not in the game yet"},
    };
    // The copy lives for one turn of the loop, so the shipped root is back before the next copy is
    // made.
    for (const auto& c : cases) {
        DamagedContent content(c.damage);
        Output r = Capture([&] { return Sim(c.args); });
        EXPECT_EQ(r.code, c.code) << c.named << "\n" << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // The refusal has to come before any result is printed, so a script reading the output
        // never takes a damaged run for a played one.
        EXPECT_EQ(r.out, "") << "nothing was played";
    }

    // The other headless ways in refuse as well.
    DamagedContent content(CutCharacter);
    PlayOptions play;
    play.headless = true;
    // Character 2 is the one CutCharacter damages, so the play and screenshot runs must both
    // choose it.
    play.character = 2;
    play.store = ":memory:";
    EXPECT_EQ(Capture([&] { return RunPlay(play); }).code, 1);
    ScreenshotOptions shot;
    shot.scene = "Gameplayandroidgame";
    shot.out = (fs::temp_directory_path() / "brondix-never.png").string();
    SimOptions choices;
    choices.character = 2;
    Output r = Capture([&] { return RunGameplayScreenshot(shot, choices, SharedOptions{}); });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("stickman_2.json: not valid JSON"), std::string::npos) << r.err;
    // The run must fail before it writes its image, not merely return an error afterwards.
    EXPECT_FALSE(fs::exists(shot.out));
}

TEST(CheckContent, AirTimeNeverExceedsTheAttemptEvenWithoutAFloor) {
    // Ground far off to one side: sound content, but the body falls until the time limit.
    DamagedContent content([](const fs::path& d) {
        // The Ground component is needed even though nobody lands on it: a level without one is
        // refused with "no ground to land on" and would not be played. At x = 900 the 1-unit box
        // is out of the body's reach.
        Write(d / "levels/map_0.json", R"({ "name": "Map0", "children": [ { "name": "Far", "position": [900, 0, 0],
            "components": [ { "type": "BoxCollider", "size": [1, 1, 1] }, { "type": "Ground" } ] } ] })");
    });
    Output r = Capture([] { return Sim({"--json"}); });
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json a = nlohmann::json::parse(r.out);
    EXPECT_EQ(a["end_reason"], "time");
    // The two bounds work together. Air time must not run past the length of the attempt, and the
    // lower bound shows that it was still counted although no landing ever closed it.
    EXPECT_LE(a["air_time"].get<double>(), a["game_seconds"].get<double>());
    EXPECT_GE(a["air_time"].get<double>(), 80.0);
}

// Every vehicle file passes the vehicle rules, and a damaged one names each broken rule; the runner
// refuses to ride a damaged vehicle.
TEST(CheckContent, VehicleTemplatesKeepTheVehicleRules) {
    Output shipped = Capture([] { return RunCheckContent(""); });
    size_t vehicles = 0;
    // Goes through the folder instead of a fixed list, so a newly added vehicle file is covered
    // without a change here.
    for (const auto& entry : fs::directory_iterator(fs::path(BRONDIX_CONTENT_DIR) / "vehicles"))
        if (entry.path().extension() == ".json") {
            ++vehicles;
            std::string line = "ok     vehicles/" + entry.path().filename().string();
            EXPECT_NE(shipped.out.find(line), std::string::npos) << line << "\n" << shipped.out;
        }
    // Without this an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GE(vehicles, 1u);

    DamagedContent content([](const fs::path& d) {
        EditJson(d / "vehicles/vehicle_0.json", [](nlohmann::json& j) {
            // Component 0 is the Vehicle and component 1 the AudioSource. The id of 4 clashes with
            // the 0 in the file name, and the empty stickPos falls short of the 2 poses held for
            // this vehicle.
            j["components"][0]["vehicleID"] = 4;
            j["components"][0].erase("_pushBody");
            j["components"][0]["stickPos"] = nlohmann::json::array();
            j["components"].erase(1);  // the engine sound
            for (auto& child : j["children"])
                for (auto& c : child["components"]) {
                    // Clearing the mark from the plain parts leaves 0 engines, where the rule
                    // wants exactly one. Erasing a key that is absent does nothing, so the loop
                    // need not ask which part had it.
                    if (c["type"] == "VehiclePart") c.erase("IsEngine");
                    if (c["type"] == "VehicleWheel") c.erase("_blured");
                    if (c["type"] == "RigidBody" && child["name"] == "handle") c["isKinematic"] = false;
                }
        });
        // Vehicle 17 is not one the game knows, so this file is refused for its name, whatever it
        // contains.
        fs::copy_file(d / "vehicles/vehicle_0.json", d / "vehicles/vehicle_17.json");
    });
    const std::string dir = content.dir.string();
    bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
    Output r = Capture([&] { return RunCheckContent(dir); });
    EXPECT_EQ(r.code, 1);
    for (const char* expected : {
             "vehicles/vehicle_0.json:/components/0(Vehicle)/vehicleID: 4 in the file of vehicle 0",
             "vehicles/vehicle_0.json:/components/0(Vehicle)/_pushBody: the vehicle needs a push body",
             "vehicles/vehicle_0.json:/components/0(Vehicle)/stickPos: 0 start position(s) for 2 pose(s) of vehicle 0",
             "vehicles/vehicle_0.json: the root needs an AudioSource (the engine sound)",
             "(RigidBody)/isKinematic: a vehicle part stands still (kinematic) until the throw",
             "(VehicleWheel): a wheel needs a sharp (_normal) and a blurred (_blured) sprite",
             "vehicles/vehicle_0.json: 0 parts are marked IsEngine; one is the engine",
             "vehicles/vehicle_17.json: not a vehicle of the game",
         })
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;

    // This time the game itself must read the damaged copy, and Sim takes no folder, so the global
    // root is pointed there again.
    bx::Templates::Global().SetContentRoot(dir);
    Output ride = Capture([] { return Sim({"--vehicle", "0"}); });
    EXPECT_EQ(ride.code, 1);
    EXPECT_NE(ride.err.find("damaged content, not played"), std::string::npos) << ride.err;
    EXPECT_EQ(ride.out, "");
}

TEST(CheckContent, TheCatalogueNamesItsKeysAndTheIconsOfWhatIsInTheGame) {
    Output shipped = Capture([] { return RunCheckContent(""); });
    for (const char* file : {"catalogue/characters.json", "catalogue/vehicles.json", "catalogue/props.json",
                             "catalogue/maps.json"})
        EXPECT_NE(shipped.out.find(std::string("ok     ") + file), std::string::npos) << file << "\n" << shipped.out;

    DamagedContent content([](const fs::path& d) {
        // An icon can lose its sprite from either side: here the catalogue names one that has no
        // file, and below the file of an unchanged icon is removed. The name is replaced by plain
        // text where a text key is expected.
        EditJson(d / "catalogue/vehicles.json", [](nlohmann::json& j) {
            j["items"][1]["name"] = "SHOPPING_CART";
            j["items"][2]["icon"] = "Stool";
        });
        fs::remove(d / "sprites/Zombie.svg");
        fs::remove(d / "catalogue/maps.json");
    });
    const std::string dir = content.dir.string();
    bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
    Output r = Capture([&] { return RunCheckContent(dir); });
    EXPECT_EQ(r.code, 1);
    for (const char* expected : {
             "catalogue/vehicles.json:/items/1/name: \"SHOPPING_CART\" is not a text key of the game",
             "catalogue/vehicles.json:/items/2/icon: no sprite \"Stool\"",
             "catalogue/characters.json:/items/2/icon: no sprite \"Zombie\"",
             "catalogue/maps.json: the catalogue file is missing",
         })
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
}

TEST(CheckContent, TheRewardsFilesKeepTheirRules) {
    DamagedContent content([](const fs::path& d) {
        // The shipped rates add up to 100 %, so a total of 101 % means this slot went from 6 to 7.
        // A change of one point is enough to be caught.
        EditJson(d / "rewards/lucky_spin.json", [](nlohmann::json& j) { j["slots"][1]["winrate"] = 7; });
        fs::remove(d / "rewards/daily_bonus.json");
        // An empty object is valid JSON, so this file can be refused only because the game has no
        // rewards file of that name.
        Write(d / "rewards/spare.json", "{}");
    });
    const std::string dir = content.dir.string();
    bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
    Output r = Capture([&] { return RunCheckContent(dir); });
    EXPECT_EQ(r.code, 1);
    // The untouched coin packs must still be reported as ok beside the damaged files.
    for (const char* expected : {
             "ok     rewards/coin_packs.json",
             "rewards/lucky_spin.json:/slots: the base rates add up to 101 %, not 100 %",
             "rewards/daily_bonus.json: the rewards file is missing",
             "rewards/spare.json: not a rewards file of the game",
         })
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
}

TEST(CheckContent, LevelPropAndCoinTemplatesKeepTheirRules) {
    DamagedContent content([](const fs::path& d) {
        EditJson(d / "props/prop_5.json", [](nlohmann::json& j) { j["components"][0]["propID"] = 3; });
        EditJson(d / "props/prop_0.json", [](nlohmann::json& j) { j["children"][0]["components"][4].erase("brickSound"); });
        // Copied after the edit above, but the expected error concerns the number 12, which is not
        // a prop of the game.
        fs::copy_file(d / "props/prop_5.json", d / "props/prop_12.json");
        EditJson(d / "fx/coin_map.json", [](nlohmann::json& j) { j["components"][0]["isTrigger"] = false; });
        // A small level that breaks several rules at once. Its MapID is 0 in the file of level 1,
        // and its placer group holds 2 children where 5 are needed. "Deep" sits at
        // /children/2/children/0, one step below where a prop place belongs. The coin template it
        // names is the one that lost its trigger just above, so that error shows up in the level
        // as well. The floor keeps its Ground, so the level is not also reported for having
        // nowhere to land.
        Write(d / "levels/map_1.json", R"({ "name": "Map1",
          "components": [ { "type": "Map", "MapID": 0, "groupPlacer": "Placers", "coinTemplate": "fx/coin_map" } ],
          "children": [
            { "name": "Floor", "components": [ { "type": "BoxCollider", "size": [40, 1, 4] }, { "type": "Ground" } ] },
            { "name": "Placers", "children": [ { "name": "A" }, { "name": "B" } ] },
            { "name": "Group", "children": [ { "name": "Deep", "components": [ { "type": "PropPlace" } ] } ] } ] })");
    });
    const std::string dir = content.dir.string();
    bx::Templates::Global().SetContentRoot(BRONDIX_CONTENT_DIR);
    Output r = Capture([&] { return RunCheckContent(dir); });
    EXPECT_EQ(r.code, 1);
    for (const char* expected : {
             "props/prop_5.json:/components/0(Props)/propID: 3 in the file of prop 5",
             "props/prop_0.json:/children/0/components/4(Bricks)/brickSound: a brick needs its sound",
             "props/prop_12.json: not a prop of the game",
             "fx/coin_map.json: a coin needs a trigger collider on its root",
             "levels/map_1.json:/components/0(Map)/MapID: 0 in the file of level 1",
             "levels/map_1.json:/components/0(Map)/groupPlacer: 2 coin placer(s); a level needs at least 5",
             "levels/map_1.json:/children/2/children/0: a prop place is a direct child of the level's root",
             "levels/map_1.json:/components/0(Map)/coinTemplate: coin \"fx/coin_map\"",
         })
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
}

}  // namespace
}  // namespace brondix
