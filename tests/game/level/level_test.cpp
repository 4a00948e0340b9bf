// The level's rules on a tiny level made in memory: three prop places (one preset with a prop that
// stands in the level), six coin placers and a two-prop catalogue, kept by a recording host the
// way the controller keeps them across attempts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/media/camera.h"
#include "engine/media/image.h"
#include "engine/media/input.h"
#include "engine/media/media_components.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine_fixture.h"
#include "game/fx/register_fx.h"
#include "game/gameplay/ingame_ui.h"
#include "game/level/bricks.h"
#include "game/level/coin_map.h"
#include "game/level/level_host.h"
#include "game/level/map.h"
#include "game/level/prop_place.h"
#include "game/level/props.h"
#include "game/level/register_level.h"
#include "game/progress/player_data.h"
#include "game/ragdoll/ragdoll_components.h"
#include "game/vehicle/vehicle_components.h"
#include "engine/store/settings_store.h"

namespace brondix {
namespace {

using nlohmann::json;

// One instance lives as long as the fixture, so what it holds outlasts every level object that
// Prepare() throws away.
class RecordingLevelHost : public LevelHost {
public:
    // Entry i belongs to place i. A null entry means the place is empty, and a Ref turns null by
    // itself once its prop is destroyed.
    std::vector<bx::Ref<Props>> placed;
    std::map<int, std::string> catalogue{{0, "test/prop_a"}, {1, "test/prop_b"}};
    std::vector<bx::Vec3> flyingCoins;

    std::vector<bx::Ref<Props>>* listPlacedProps() override { return &placed; }
    // An id outside the catalogue gives an empty name rather than an error. The 7 used below takes
    // this way, and the place it is meant for ends up empty.
    std::string GetProps(int id) override {
        auto it = catalogue.find(id);
        return it == catalogue.end() ? std::string{} : it->second;
    }
    void ShowCoinEatOnMap(bx::Vec3 at) override { flyingCoins.push_back(at); }
    // The raw pointers are good until the level is rebuilt. The tap test compares them and
    // prepares no second level while it does.
    void ShowPropList(PropPlace& place) override { listsOpened.push_back(&place); }
    std::vector<PropPlace*> listsOpened;
};

// Gives the template of a 1 kg box, 0.4 units a side. The order of components matters: the
// collider is at index 1, where the wheel case below erases it, and the extras follow from index
// 2. An empty array as extra leaves a plain body.
json Body(float x, float y, json extra, bool kinematic = false) {
    json comps = {{{"type", "RigidBody"}, {"mass", 1}, {"isKinematic", kinematic}},
                  {{"type", "BoxCollider"}, {"size", {0.4, 0.4, 1}}}};
    for (auto& c : extra) comps.push_back(c);
    return {{"position", {x, y, 0}}, {"components", comps}};
}

class LevelTest : public bx::test::EngineTest {
protected:
    LevelTest() {
        bx::RegisterPhysicsComponents();
        bx::RegisterMediaComponents();
        bx::RegisterAudioComponents();
        RegisterFxComponents();
        RegisterRagdollComponents();
        RegisterVehicleComponents();
        RegisterLevelComponents();
        physics = bx::Physics::Install(engine);
        // Defined anew for each test, so a test that puts its own level under "test/level" does
        // not change what the next one starts from.
        auto& t = bx::Templates::Global();
        // Both catalogue props are named "Prop", unlike the one standing in the level, "Preset".
        // The name therefore tells a catalogue instance from the preset even when both have id 0.
        for (auto [name, id] : {std::pair{"test/prop_a", 0}, std::pair{"test/prop_b", 1}})
            t.Define(name, {{"name", "Prop"}, {"components", {{{"type", "Props"}, {"propID", id}}}}});
        t.Define("test/coin", {{"name", "Coin"},
                               {"components",
                                {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.5}},
                                 {{"type", "CoinMap"}}}}});
        json placers = json::array();
        // The placers stand at x 0, 4, 8, 12, 16 and 20, all at y 3, so a coin's x alone says
        // which placer it took.
        for (int i = 0; i < 6; ++i) placers.push_back({{"name", "P" + std::to_string(i)}, {"position", {4.0 * i, 3, 0}}});
        json place = {{"type", "PropPlace"}};
        // Place0 and its preset share x -3. The placers sit between Place1 and Place2 among the
        // children, yet the places still count as 0, 1 and 2.
        t.Define("test/level",
                 {{"name", "Level"},
                  {"components", {{{"type", "Map"}, {"groupPlacer", "Placers"}, {"coinTemplate", "test/coin"}}}},
                  {"children",
                   {{{"name", "Place0"}, {"position", {-3, 0, 0}},
                     {"components", {{{"type", "PropPlace"}, {"currentProp", "Preset"}}}}},
                    {{"name", "Preset"}, {"position", {-3, 0, 0}},
                     {"components", {{{"type", "Props"}, {"propID", 0}}}}},
                    {{"name", "Place1"}, {"position", {5, 0, 0}}, {"components", {place}}},
                    {{"name", "Placers"}, {"children", placers}},
                    {{"name", "Place2"}, {"position", {9, 0, 0}}, {"components", {place}}}}}});
    }
    ~LevelTest() override {
        // The objects go while physics still exists, because their bodies and colliders were made
        // in it.
        engine.world.Clear();
        physics.reset();
    }

    // One preparation as the controller runs it: the previous level object goes, a new one is
    // built and shown, and every standing prop is replaced fresh.
    Map* Prepare() {
        // True on the first call of a test alone. Later calls tell ShowMap that the host's list
        // already holds the choices to keep.
        bool isNew = !level;
        // Destruction takes effect with the next frame, so the old level and the new one exist
        // side by side until Frames(1) below.
        if (level) engine.world.Destroy(level->object());
        auto made = bx::Templates::Global().Instantiate(engine.world, "test/level", bx::Vec3{}, bx::Quat{});
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
        level = made.value()->GetComponent<Map>();
        // The host comes before ShowMap and RePlaceProps because the list of placed props lives
        // there, not in the level.
        level->SetHost(&host);
        places = level->ShowMap(isNew);
        level->RePlaceProps();
        Frames(1);  // what was destroyed is gone
        return level;
    }
    // Looks in the current level, so a pointer taken before a Prepare() must not be used after it;
    // ask again instead.
    PropPlace* Place(int i) { return level->_listPlace[size_t(i)].get(); }
    int PropId(int i) {
        Props* p = Place(i)->CurrentProp();
        // Catalogue ids start at 0, so an empty place needs -1 to differ from one holding prop 0.
        return p ? p->propID : -1;
    }
    // Every prop in the scene: one per filled place, none left behind.
    size_t PropsInScene() { return engine.world.FindComponents<Props>().size(); }
    std::vector<CoinMap*> Coins() { return engine.world.FindComponents<CoinMap>(); }

    std::unique_ptr<bx::Physics> physics;
    RecordingLevelHost host;
    Map* level = nullptr;
    int places = 0;
};

TEST_F(LevelTest, PresetPropsStandFreshChosenOnesAreKeptAndAnUnknownIdEmptiesThePlaceForGood) {
    Prepare();
    EXPECT_EQ(places, 3);
    ASSERT_EQ(host.placed.size(), 3u);
    // The preset prop was replaced by a fresh catalogue instance of its id.
    EXPECT_EQ(PropId(0), 0);
    EXPECT_EQ(Place(0)->CurrentProp()->object()->name, "Prop");
    EXPECT_EQ(host.placed[0].get(), Place(0)->CurrentProp());
    EXPECT_EQ(PropId(1), -1);
    EXPECT_EQ(PropsInScene(), 1u);

    host.PlaceProp(1, *Place(1));
    // Place 2 is filled first and then given the unknown id, so its emptiness below comes from
    // that second call and not from never having had a prop.
    host.PlaceProp(1, *Place(2));
    host.PlaceProp(7, *Place(2));  // no such prop: the place empties
    Frames(1);
    bx::Ref<Props> chosen(Place(1)->CurrentProp());
    EXPECT_EQ(host.placed[1].get(), chosen.get());
    EXPECT_EQ(PropId(2), -1);
    EXPECT_FALSE(host.placed[2]);

    // Two further attempts: the second keeps what was placed by hand, the third what the second
    // attempt itself put back.
    for (int attempt = 2; attempt <= 3; ++attempt) {
        Prepare();
        EXPECT_EQ(host.placed.size(), 3u) << attempt;
        EXPECT_EQ(PropId(0), 0) << attempt;
        EXPECT_EQ(PropId(1), 1) << attempt;
        EXPECT_EQ(PropId(2), -1) << attempt;
        EXPECT_FALSE(chosen) << "the previous instance is gone: a fresh one each attempt";
        EXPECT_EQ(Place(1)->CurrentProp()->transform().position().x, 5) << attempt;
        // The new level object's own preset does not stand beside the kept choice.
        EXPECT_EQ(PropsInScene(), 2u) << attempt;
        // Follows the new instance, so the next round can check that this one goes as well.
        chosen = bx::Ref<Props>(Place(1)->CurrentProp());
    }
}

TEST_F(LevelTest, ALevelWithoutPropPlacesHasNone) {
    // Nothing but a Map, with no children, placer group or coin template; the whole preparation
    // must still run through.
    bx::Templates::Global().Define("test/level", {{"name", "Bare"}, {"components", {{{"type", "Map"}}}}});
    Prepare();
    EXPECT_EQ(places, 0);
    EXPECT_TRUE(host.placed.empty());
}

TEST_F(LevelTest, ATapOnAShownPlaceOpensThePropListForIt) {
    bx::Object* camera = Make("Camera");
    camera->transform.SetPosition({0, 0, -10});
    auto* cam = camera->AddComponent<bx::Camera>();
    bx::Input input;
    // The input is a local of this test, so the current input is set back to null at the end,
    // before it goes out of scope.
    bx::SetCurrentInput(&input);
    Prepare();
    level->ShowPropPlace();
    // A panel of the interface that covers the screen, shown for one case.
    bx::Object* ui = Make("UI");
    ui->AddComponent<bx::Canvas>();
    bx::Object* panel = Make("Panel", ui);
    panel->AddComponent<bx::Image>()->size = {1280, 720};
    // Both points are in world units and go through the camera to the canvas, so no case depends
    // on screen positions. Worked out along x, Place1 hears 3 to 7 and Place2 7 to 11: 8.5 is 0.5
    // from Place2 but 3.5 from Place1, and the drag ends at 1, 4 units from Place1.
    struct Case {
        const char* what;
        bx::Vec3 down, up;
        PropPlace* opens;
        bool underPanel = false;
    };
    // Place1 and Place2 stand at x 5 and 9 on the ground; a tap area reaches 2 units round its place.
    const Case cases[] = {
        {"a tap on the place", {5.5f, 1, 0}, {5.5f, 1, 0}, Place(1)},
        {"a tap above it", {5.5f, 4.5f, 0}, {5.5f, 4.5f, 0}, nullptr},
        {"a tap on the next place", {8.5f, 1, 0}, {8.5f, 1, 0}, Place(2)},
        {"a drag out of it", {5, 1, 0}, {1, 1, 0}, nullptr},
        {"a tap on the interface over the place", {5.5f, 1, 0}, {5.5f, 1, 0}, nullptr, true},
    };
    for (const Case& c : cases) {
        // The panel fills the 1280 by 720 canvas, so left active it would take the taps of the
        // other cases too.
        panel->SetActive(c.underPanel);
        host.listsOpened.clear();
        // Press and release each get a frame of their own, so the places see the pointer go down
        // and then come up.
        input.NewFrame();
        input.PressPointer(cam->WorldToCanvas(c.down));
        Frames(1);
        input.NewFrame();
        input.ReleasePointer(cam->WorldToCanvas(c.up));
        Frames(1);
        EXPECT_EQ(host.listsOpened, c.opens ? std::vector<PropPlace*>{c.opens} : std::vector<PropPlace*>{}) << c.what;
    }
    // Hidden places hear no taps.
    level->HidePropPlace();
    host.listsOpened.clear();
    input.NewFrame();
    // The same tap opened the list in the first case, so hiding the places is what silences it.
    input.PressPointer(cam->WorldToCanvas({5.5f, 1, 0}));
    Frames(1);
    input.NewFrame();
    input.ReleasePointer(cam->WorldToCanvas({5.5f, 1, 0}));
    Frames(1);
    EXPECT_TRUE(host.listsOpened.empty());
    bx::SetCurrentInput(nullptr);
}

TEST_F(LevelTest, EachAttemptShowsOneToFiveCoinsOnDistinctPlacersAndTheLastOnesGo) {
    std::set<size_t> counts;
    std::vector<bx::Ref<CoinMap>> before;
    // The number of coins is random, and all five counts must turn up. Were they equally likely,
    // 40 attempts would miss a given one with a chance of 0.8 to the power of 40, about 1 in
    // 7,500.
    for (int attempt = 0; attempt < 40; ++attempt) {
        Prepare();
        // Coins have no parent, so destroying the old level does not take them along; they must be
        // removed on their own. On the first attempt the list is empty and nothing is checked.
        for (auto& c : before) EXPECT_FALSE(c) << "a coin of the previous attempt is left";
        auto coins = Coins();
        ASSERT_GE(coins.size(), 1u);
        ASSERT_LE(coins.size(), 5u);
        counts.insert(coins.size());
        std::set<float> xs;
        for (CoinMap* c : coins) {
            bx::Vec3 at = c->transform().position();
            EXPECT_EQ(at.y, 3);
            EXPECT_EQ(c->object()->parent(), nullptr) << "coins are not parented to the level";
            xs.insert(at.x);
        }
        EXPECT_EQ(xs.size(), coins.size()) << "two coins on one placer";
        // A used placer leaves the list, which is what keeps two coins off one spot: 2 coins leave
        // 4 of the 6.
        EXPECT_EQ(level->listCoinPlacer.size(), 6 - coins.size());
        before.assign(coins.begin(), coins.end());
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3, 4, 5}));
}

TEST_F(LevelTest, ACoinIsCollectedByASegmentAVehiclePartOrAWheelButNotByALooseProp) {
    struct Case {
        const char* what;
        json body;
        bool collects;
    };
    json wheel = Body(0, 1, {{{"type", "VehicleWheel"}}});
    wheel["components"].erase(1);  // the wheel's collider sits on a child
    // What enters the trigger is then an object without a VehicleWheel of its own, so the coin has
    // to find the wheel through the body above it.
    wheel["children"] = {{{"name", "Tyre"}, {"components", {{{"type", "SphereCollider"}, {"radius", 0.2}}}}}};
    const Case cases[] = {
        {"segment", Body(0, 1, {{{"type", "StickmanPart"}}}), true},
        {"vehicle part", Body(0, 1, {{{"type", "VehiclePart"}}}), true},
        {"wheel", wheel, true},
        {"loose prop", Body(0, 1, {{{"type", "Props"}, {"propID", 5}}}), false},
    };
    for (const Case& c : cases) {
        host.flyingCoins.clear();
        auto& t = bx::Templates::Global();
        t.Define("test/faller", c.body);
        auto coin = t.Instantiate(engine.world, "test/coin", bx::Vec3{0, 0, 0}, bx::Quat{});
        ASSERT_TRUE(coin.ok());
        // No Map made this coin, so it gets its host by hand.
        coin.value()->GetComponent<CoinMap>()->SetHost(&host);
        bx::Ref<bx::Object> coinRef(coin.value());
        // The gap to the coin is 1.2 - 0.5 - 0.2 = 0.5 units. With gravity at 9.81 a second's fall
        // is about 4.9 units, enough to pass right through.
        auto faller = t.Instantiate(engine.world, "test/faller", bx::Vec3{0, 1.2f, 0}, bx::Quat{});
        ASSERT_TRUE(faller.ok()) << c.what;
        Seconds(1);  // it falls through the coin
        EXPECT_EQ(host.flyingCoins.size(), c.collects ? 1u : 0u) << c.what;
        EXPECT_EQ(!coinRef, c.collects) << c.what;
        engine.world.Destroy(faller.value());
        // A coin nobody collected is cleared away, so each case starts with one coin at the
        // origin.
        if (coinRef) engine.world.Destroy(coinRef.get());
        Frames(1);
    }
}

TEST_F(LevelTest, ACollectedCoinFliesToTheCounterAndIsCreditedTenCoinsOnce) {
    bx::SettingsStore store{bx::SettingsStore::kMemoryPath};
    PlayerData::Use(&store);
    PlayerData::SetCoin(100);
    auto& t = bx::Templates::Global();
    // The flight lasts 0.8 s and its end calls OnDoneTween, so the 0.9 s waited below covers it
    // with a little to spare.
    t.Define("test/flying_coin", nlohmann::json::parse(R"({"name": "FlyingCoin", "components": [
        {"type": "TweenPosition", "from": [0, 0, 0], "to": [320, 310, 0], "duration": 0.8,
         "onFinished": [{"target": ".", "method": "OnDoneTween"}]},
        {"type": "DeleteCoinAfterDone"}]})"));
    bx::Object* hud = Make("HUD");
    auto* ui = hud->AddComponent<IngameUI>();
    ui->flyingCoinTemplate = "test/flying_coin";
    Frames(1);
    ui->ShowCoinEatOnMap({});
    EXPECT_EQ(PlayerData::Coin(), 100) << "counted when the flight ends, not before";
    Seconds(0.9);
    EXPECT_EQ(PlayerData::Coin(), 110);
    EXPECT_EQ(ui->coinText, "110");
    EXPECT_EQ(hud->childCount(), 0u);
    // Without a flight to show (a template that cannot be made) the coin still counts.
    ui->flyingCoinTemplate = "test/missing";
    ui->ShowCoinEatOnMap({});
    // Credited within the call itself, as no frame runs in between.
    EXPECT_EQ(PlayerData::Coin(), 120);
    // The world is emptied while PlayerData still has its store, and PlayerData lets go of the
    // store before that local is destroyed.
    engine.world.Clear();
    PlayerData::Use(nullptr);
}

TEST_F(LevelTest, ABrickSoundsWhenStruckByAnythingButAnotherBrick) {
    bx::AudioOptions o;
    o.backend = bx::AudioBackendKind::Null;
    // With no clips synthesised, the one added below is all there is; its name must match the
    // "brick" that RandomAudio lists.
    o.synthesiseClips = false;
    bx::Audio audio(o);
    bx::AudioClip clip;
    clip.name = "brick";
    clip.samples.assign(4410, 0.1f);
    audio.clips().Add(clip);
    engine.AddSubsystem(&audio);
    struct Case {
        const char* striker;
        json extra;
        bool sounds;
    };
    const Case cases[] = {
        {"brick", {{{"type", "Bricks"}}}, false},
        {"segment", {{{"type", "StickmanPart"}}}, true},
        {"plain body", json::array(), true},
    };
    auto& t = bx::Templates::Global();
    float x = 0;
    // The striker starts 0.6 above the target's centre, leaving a gap of 0.2 between the two
    // boxes. A striking brick has no sound set, and the source watched is the target's.
    for (const Case& c : cases) {
        // A brick held still, so that only the striker touches it.
        json target = Body(x, 0, {{{"type", "Bricks"}, {"brickSound", "Sound"}}}, true);
        target["children"] = {{{"name", "Sound"},
                               {"components", {{{"type", "AudioSource"}}, {{"type", "RandomAudio"}, {"Clips", {"brick"}}}}}}};
        t.Define("test/target", target);
        t.Define("test/striker", Body(x, 1, c.extra));
        auto made = t.Instantiate(engine.world, "test/target", bx::Vec3{x, 0, 0}, bx::Quat{});
        ASSERT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
        auto* source = made.value()->Find("Sound")->GetComponent<bx::AudioSource>();
        ASSERT_TRUE(t.Instantiate(engine.world, "test/striker", bx::Vec3{x, 0.6f, 0}, bx::Quat{}).ok());
        bool heard = false;
        // The clip is short, so playing is looked for after every frame, not once at the end. The
        // silent case runs all 60 frames.
        for (int f = 0; f < 60 && !heard; ++f) {
            Frames(1);
            heard = source->isPlaying();
        }
        EXPECT_EQ(heard, c.sounds) << c.striker;
        // Earlier pairs stay in the world, so each case moves 5 units along, out of their reach.
        x += 5;
    }
    // The sources go before the audio they play through, and the engine drops that subsystem
    // before the local is destroyed.
    engine.world.Clear();
    engine.RemoveSubsystem(&audio);
}

}  // namespace
}  // namespace brondix
