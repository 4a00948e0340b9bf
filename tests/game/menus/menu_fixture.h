/*
 * Builds a menu scene as JSON, loads it through the global templates and gives tests short ways to
 * reach the running menu. A test calls Open with its tiles, drives the controller through menu(),
 * and then reads the result from the objects, the stored player data or the calls the host
 * recorded. Restart repeats Open on an emptied world with the same store, so what survives it has
 * been saved. The store, device and host belong to the fixture but are reached by the game through
 * global hooks, which are set in the constructor and cleared in the destructor.
 */
#pragma once
// A small menu scene on the virtual clock: the controller with its panels, switch icons, coin
// label and dialogs, and a level list of the tiles a test asks for, laid out as the real scene's
// tiles are. The store is in memory; the desktop host answers video calls on the next frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/core/templates.h"
#include "engine/device/device_services.h"
#include "engine/media/image.h"
#include "engine/media/label.h"
#include "engine/media/media_components.h"
#include "engine/store/settings_store.h"
#include "engine_fixture.h"
#include "game/host/desktop_host.h"
#include "game/host/register_host.h"
#include "game/lang/register_lang.h"
#include "game/menus/map_item.h"
#include "game/menus/menu_game.h"
#include "game/menus/register_menus.h"
#include "game/progress/game_config.h"
#include "game/progress/game_device.h"
#include "game/progress/player_data.h"
#include "game/progress/register_progress.h"

namespace brondix::test {

// The price is in coins for the default COIN tile and a number of videos for a VIDEO tile. A price
// of 0, as tests give map 0, makes a tile that is open from the start.
struct TileSpec {
    int id;
    int price;
    const char* buyType = "COIN";
};

class MenuTest : public bx::test::EngineTest {
protected:
    // The scene names its components by type as text, so the types are registered here, before a
    // test can load it. The store, device and host are members with initialisers and already exist
    // when this body hands out their addresses.
    MenuTest() {
        RegisterProgressComponents();
        RegisterLangComponents();
        RegisterHostComponents();
        RegisterMenusComponents();
        bx::RegisterMediaComponents();
        bx::RegisterAudioComponents();
        device.SetNow(1766534400);  // 24 December 2025, noon-ish UTC: a fixed day for the discount
        UseGameDevice(&device);
        PlayerData::Use(store.get());
        UseHostActivity(&host);
        // The world asks for a scene by its bare name. Open defines the template as
        // "scenes/MenuTest" and loads it as "MenuTest", so the prefix in Define has to stay.
        engine.world.SetSceneLoader(
            [](bx::World& w, const std::string& n) { return bx::Templates::Global().LoadScene(w, n); });
    }
    // The world goes first, while the services its components may use are still in place. The
    // hooks are then set to null because the members they point to are destroyed right after this
    // body.
    ~MenuTest() override {
        engine.world.Clear();
        UseHostActivity(nullptr);
        PlayerData::Use(nullptr);
        UseGameDevice(nullptr);
    }

    static nlohmann::json Label(const std::string& name, const std::string& text = "") {
        return {{"name", name}, {"components", {{{"type", "Label"}, {"text", text}}}}};
    }
    static nlohmann::json Node(const std::string& name, nlohmann::json children = nlohmann::json::array(),
                               bool active = true) {
        // The braces matter: the outermost pair makes "components" an array with one object in it.
        // With one pair fewer it would be the object itself.
        nlohmann::json n = {{"name", name}, {"active", active}, {"components", {{{"type", "Widget"}}}}};
        // Callers pass {} for a node without children, which arrives as a null value; empty() is
        // true for that as well as for an empty array, so the key is left out.
        if (!children.empty()) n["children"] = children;
        return n;
    }
    // Both lock groups start inactive, so a lock seen in a test was switched on by the menu. The
    // button calls OpenMap on its own object.
    static nlohmann::json TileJson(const TileSpec& t) {
        // Fields refer to other objects by their full path from the root, for example
        // UI/Maps/List/Map7/Lock1. Renaming or moving a node here or in Open means changing these
        // paths too.
        const std::string path = "UI/Maps/List/Map" + std::to_string(t.id);
        return {{"name", "Map" + std::to_string(t.id)},
                {"components",
                 {{{"type", "Image"}},
                  {{"type", "Button"}, {"onClick", {{{"target", "."}, {"method", "OpenMap"}}}}},
                  {{"type", "MapItem"},
                   {"mapID", t.id},
                   {"mapPrice", t.price},
                   {"buyType", t.buyType},
                   {"lock1Gr", path + "/Lock1"},
                   {"lock2Gr", path + "/Lock2"},
                   {"lbcount", path + "/Lock2/Count"},
                   {"lockIcons", path + "/Lock1/LockIcons"}}}},
                {"children",
                 {Node("Icon"), Label("Name", "MAP " + std::to_string(t.id)),
                  Node("Lock1",
                       {Node("PricePill", {Label("Price", std::to_string(t.price))}), Node("LockIcons"),
                        Node("Sale", {Label("Amount")}, false)},
                       false),
                  Node("Lock2", {Label("Count")}, false)}}};
    }

    // Loads the menu scene with these tiles (a settings object first, as the game keeps one).
    void Open(const std::vector<TileSpec>& tiles) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& t : tiles) list.push_back(TileJson(t));
        auto icon = [](const std::string& name) {
            return nlohmann::json{{"name", name}, {"components", {{{"type", "Image"}}}}};
        };
        // The title panel starts active and the list, quit, shop and confirm panels inactive, so
        // what a test sees open was opened by the menu. The controller's fields are paths into the
        // UI tree below it.
        nlohmann::json scene = {{"objects",
                                 {{{"name", "Menu"},
                                   {"components",
                                    {{{"type", "MenuGame"},
                                      {"panelMenu", "UI/Title"},
                                      {"panelMaps", "UI/Maps"},
                                      {"soundIcon", "UI/Title/Sound"},
                                      {"vibrateIcon", "UI/Title/Vibrate"},
                                      {"slowMoIcon", "UI/Title/SlowMo"},
                                      {"confirmQuit", "UI/Quit"},
                                      {"panelshopcoins", "UI/Shop"},
                                      {"cointextmenu", "UI/Coins"},
                                      {"mapList", "UI/Maps/List"},
                                      {"confirmDialog", "UI/Confirm"}},
                                     {{"type", "AudioSource"}, {"clip", "menu_music"}, {"loop", true}}}}},
                                  {{"name", "UI"},
                                   {"components", {{{"type", "Canvas"}}}},
                                   {"children",
                                    {Node("Title", {icon("Sound"), icon("Vibrate"), icon("SlowMo")}),
                                     Node("Maps", {Node("List", list)}, false), Label("Coins"), Node("Quit", {}, false),
                                     Node("Shop", {}, false), Node("Confirm", {Label("Question")}, false)}}}}}};
        bx::Templates::Global().Define("scenes/MenuTest", scene);
        // Made just when there is none: a test that opens the scene again without clearing the
        // world keeps its settings, as the game does when it returns from a level.
        if (!GameConfig::instance) engine.world.Create("GameConfig")->AddComponent<GameConfig>();
        // The ASSERT macros return without a value, so Open must stay a void function.
        ASSERT_TRUE(engine.world.LoadSceneNow("MenuTest"));
        // The menu gets its first frame before the test goes on, so its start has run when menu()
        // is used.
        Frames(1);
        ASSERT_NE(MenuGame::instance, nullptr);
    }

    // The game started again: a new world, on the same store.
    void Restart(const std::vector<TileSpec>& tiles) {
        engine.world.Clear();
        Frames(1);
        Open(tiles);
    }

    // Valid after Open, which checks that the instance exists.
    MenuGame& menu() { return *MenuGame::instance; }
    // The tiles hang under the list panel, which is inactive until Play, so the search has to
    // include inactive objects. An id without a tile gives null.
    MapItem* Tile(int id) {
        bx::Object* o = engine.world.FindIncludingInactive("Map" + std::to_string(id));
        return o ? o->GetComponent<MapItem>() : nullptr;
    }
    bx::Object* Find(const std::string& name) { return engine.world.FindIncludingInactive(name); }
    // A missing object or label gives "?", so a comparison fails with a readable text instead of a
    // crash.
    std::string Text(bx::Object* o) {
        return o && o->GetComponent<bx::Label>() ? o->GetComponent<bx::Label>()->text : "?";
    }
    // Looks at the object's own switch, so a child of a closed panel can still count as shown.
    bool Shown(const std::string& name) {
        bx::Object* o = Find(name);
        return o && o->activeSelf();
    }
    int64_t Best(int id) { return PlayerData::LevelBest().value().at(size_t(id)); }
    // The scores are stored as one list indexed by map id, so the whole list is read, one entry
    // changed and the list written back. An id past its end throws from at().
    void SetBest(int id, int64_t v) {
        auto best = PlayerData::LevelBest().value();
        best.at(size_t(id)) = v;
        PlayerData::SetLevelBest(best);
    }

    std::unique_ptr<bx::SettingsStore> store = std::make_unique<bx::SettingsStore>(bx::SettingsStore::kMemoryPath);
    bx::Device device{[](const char*) { return std::string(); }};
    DesktopHost host{HostPolicy::Reply};
};

}  // namespace brondix::test
