// Preparation and the choices before the throw: the start pose kept or started over, the attempt
// rebuilt by a retry with the props where they stood, the prop-placing view and its camera, and
// what the preparation controls do once the body is thrown.
#include <gtest/gtest.h>

#include "game/level/register_level.h"
#include "game/vehicle/vehicle_components.h"
#include "gameplay_fixture.h"

namespace brondix::test {
namespace {

constexpr int kStandPoses = 5;  // records of vehicle -1 in the test pose file
constexpr int kRidePoses = 3;   // records of vehicle 2

class PreparationTest : public GameplayTest {
protected:
    PreparationTest() {
        RegisterLevelComponents();
        RegisterVehicleComponents();
        auto& t = bx::Templates::Global();
        // Pose records told apart by their vehicle only; the index is what is tested.
        auto real = t.Document("StickManPose");
        nlohmann::json poses = nlohmann::json::array();
        for (auto [vehicle, n] : {std::pair{-1, kStandPoses}, {2, kRidePoses}, {3, 2}})
            for (int i = 0; i < n; ++i) {
                nlohmann::json record = (*real.value())[0];
                record["Vehicle"] = std::to_string(vehicle);
                poses.push_back(record);
            }
        t.Define("test/poses", poses);
        for (int id : {2, 3})
            t.Define("test/vehicle_" + std::to_string(id),
                     {{"name", "Ride"},
                      {"components",
                       {{{"type", "Vehicle"}, {"vehicleID", id}, {"stickPos", {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}}}}}});
        for (int id : {1, 4})
            t.Define("test/prop_" + std::to_string(id),
                     {{"name", "Prop"}, {"components", {{{"type", "Props"}, {"propID", id}}}}});
        t.Define("test/coin", {{"name", "Coin"}, {"components", {{{"type", "CoinMap"}}}}});
        nlohmann::json placers = nlohmann::json::array();
        for (int i = 0; i < 5; ++i) placers.push_back({{"name", "P" + std::to_string(i)}, {"position", {4 * i, 3, 0}}});
        auto place = [](const char* name, float x) {
            return nlohmann::json{{"name", name}, {"active", false}, {"position", {x, 0, 0}},
                                  {"components", {{{"type", "PropPlace"}}}}};
        };
        t.Define("test/map_0", {{"name", "Level"},
                                {"components",
                                 {{{"type", "Map"},
                                   {"MapID", 0},
                                   {"PropCameraOrtho", 20},
                                   {"centerMap", {30, 6, 0}},
                                   {"mapBound", {10, 4}},
                                   {"groupPlacer", "Placers"},
                                   {"coinTemplate", "test/coin"}}}},
                                {"children", {place("PlaceA", 12), place("PlaceB", 24), {{"name", "Placers"}, {"children", placers}}}}});
    }
    void BeforeStart() override {
        gc->poseResource = "test/poses";
        gc->vehicleTemplatePattern = "test/vehicle_{id}";
        gc->propTemplatePattern = "test/prop_{id}";
        gc->mapTemplatePattern = "test/map_{id}";
    }
    PropPlace* Place(size_t i) const { return gc->currentMap()->_listPlace.at(i).get(); }
    bx::Vec3 CameraAt() const { return gc->Camera->transform().position(); }
};

TEST_F(PreparationTest, ThePoseIsKeptAcrossResetsAndCharactersAndStartsOverWithAnotherVehicle) {
    StartScene();
    ASSERT_EQ(gc->poseCount(), size_t(kStandPoses));
    gc->NextPose();
    gc->NextPose();
    gc->ResetPose();
    EXPECT_EQ(gc->currentPose, 2);
    Stickman* before = gc->stickman();
    gc->SelectCharacter(1);
    EXPECT_NE(gc->stickman(), before);
    EXPECT_EQ(gc->currentSelectChar(), 1);
    EXPECT_EQ(gc->currentPose, 2);
    EXPECT_EQ(gc->Camera->Target.get(), gc->stickman()->TransformToFollow()->object());  // framed anew

    gc->SelectVehicle(2);
    EXPECT_EQ(gc->currentPose, 0);
    EXPECT_EQ(gc->poseCount(), size_t(kRidePoses));
    gc->NextPose();
    gc->SelectVehicle(2);  // the same ride again keeps the pose, and the rider sits on its seat
    EXPECT_EQ(gc->currentPose, 1);
    EXPECT_EQ(gc->stickman()->transform().position().y, 2.0f);
    gc->SelectCharacter(0);  // another character keeps the ride and the pose
    EXPECT_EQ(gc->currentSelectVehicle(), 2);
    EXPECT_EQ(gc->currentPose, 1);
    gc->ResetPose();
    EXPECT_EQ(gc->currentPose, 1);
    ASSERT_NE(gc->GetVehicle(), nullptr);

    gc->SelectVehicle(-1);
    EXPECT_EQ(gc->currentPose, 0);
    EXPECT_EQ(gc->poseCount(), size_t(kStandPoses));
    EXPECT_EQ(gc->GetVehicle(), nullptr);
}

TEST_F(PreparationTest, PosesWrapAtBothEnds) {
    StartScene();
    gc->PrevPose();
    EXPECT_EQ(gc->currentPose, kStandPoses - 1);
    gc->NextPose();
    EXPECT_EQ(gc->currentPose, 0);
}

TEST_F(PreparationTest, ARetryRebuildsTheAttemptWithThePropsWhereTheyStood) {
    StartScene();
    // One cloud layer of three; the other two are not in this scene and are skipped.
    bx::Object* clouds = Make("Clouds");
    for (int i = 0; i < 3; ++i) Make("Cloud", clouds)->transform.SetLocalPosition({-100, -100, 0});
    gc->level1.Set(clouds->AddComponent<CloudGene>());
    gc->SelectVehicle(3);
    EXPECT_TRUE(gc->gameUI->propButtonShown);
    gc->PlaceProp(4, Place(0));
    gc->PlaceProp(1, Place(1));
    bx::Ref<bx::Object> level(gc->currentMapObject());
    bx::Ref<Stickman> body(gc->stickman());
    bx::Ref<Vehicle> ride(gc->GetVehicle());
    bx::Ref<Props> first(Place(0)->CurrentProp()), second(Place(1)->CurrentProp());
    Throw();
    gc->ResetPose();
    Frames(1);

    EXPECT_TRUE(gc->CheckState(State::PREPARE));
    EXPECT_EQ(gc->score.TotalScore, 0);
    EXPECT_FALSE(gc->isBestScore());
    EXPECT_TRUE(gc->gameUI->goalShown);
    for (size_t i = 0; i < clouds->childCount(); ++i) {  // over the level's cloud area: 30±10, 6±4
        bx::Vec3 at = clouds->Child(i)->transform.localPosition();
        EXPECT_NEAR(at.x, 30, 10) << i;
        EXPECT_NEAR(at.y, 6, 4) << i;
    }
    EXPECT_FALSE(level);
    EXPECT_FALSE(body);
    EXPECT_FALSE(ride);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_NE(gc->currentMapObject(), nullptr);
    ASSERT_NE(gc->GetVehicle(), nullptr);
    EXPECT_EQ(gc->GetVehicle()->vehicleID, 3);
    ASSERT_NE(gc->stickman(), nullptr);
    EXPECT_FALSE(gc->stickman()->IsSimulating());

    const int ids[] = {4, 1};
    ASSERT_EQ(gc->listPlacedProps.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        Props* prop = Place(i)->CurrentProp();
        ASSERT_NE(prop, nullptr) << i;
        EXPECT_EQ(prop->propID, ids[i]);
        EXPECT_EQ(prop->transform().position().x, Place(i)->transform().position().x);
        EXPECT_EQ(gc->listPlacedProps[i].get(), prop);
    }

    // An id without a template empties the place, and it stays empty.
    gc->PlaceProp(7, Place(0));
    gc->ResetPose();
    Frames(1);
    EXPECT_EQ(Place(0)->CurrentProp(), nullptr);
    EXPECT_NE(Place(1)->CurrentProp(), nullptr);
}

TEST_F(PreparationTest, ThePropViewMovesTheCameraToTheLevelAndDoneTakesItBack) {
    StartScene();
    Frames(2);
    gc->StartProp();
    EXPECT_TRUE(Place(0)->object()->activeSelf());
    EXPECT_FALSE(gc->GroupPrepare->activeSelf());
    EXPECT_TRUE(gc->pBar->doneShown());
    EXPECT_FALSE(gc->pBar->startShown());
    EXPECT_EQ(gc->Camera->Target.get(), nullptr);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(gc->Camera->orthographicSize, 20);  // the size tween is done after 0.5 s
    Seconds(0.5);
    EXPECT_NEAR(CameraAt().x, 30, 1e-4);
    EXPECT_NEAR(CameraAt().y, 6, 1e-4);
    EXPECT_NEAR(CameraAt().z, -10, 1e-4);

    // A tap on a place opens the prop list for it; a pick stands the prop there and closes it.
    Place(1)->ShowPropList();
    EXPECT_TRUE(gc->propsUI->shown);
    gc->propsUI->SelectItem(4);
    EXPECT_FALSE(gc->propsUI->shown);
    ASSERT_NE(Place(1)->CurrentProp(), nullptr);
    EXPECT_EQ(Place(1)->CurrentProp()->propID, 4);

    gc->DoneProp();
    EXPECT_FALSE(Place(0)->object()->activeSelf());
    EXPECT_NE(Place(1)->CurrentProp(), nullptr);  // the prop stays in view without its place
    EXPECT_TRUE(gc->GroupPrepare->activeSelf());
    EXPECT_TRUE(gc->pBar->startShown());
    EXPECT_FALSE(gc->pBar->doneShown());
    EXPECT_EQ(gc->Camera->Target.get(), gc->stickman()->TransformToFollow()->object());
}

TEST_F(PreparationTest, AfterTheThrowThePreparationControlsOnlyCallTheHost) {
    StartScene();
    gc->StartCharacter();
    gc->StartVehicle();
    EXPECT_TRUE(gc->charUI->shown);
    EXPECT_TRUE(gc->vehicleUI->shown);
    gc->SelectVehicle(2);  // a pick closes its list
    EXPECT_FALSE(gc->vehicleUI->shown);
    gc->charUI->HideUI();

    Throw();
    bx::Ref<Stickman> thrown(gc->stickman());
    for (State at : {State::SIMULATING, State::ENDGAME}) {
        if (at == State::ENDGAME) {
            Rest();
            RunUntilEnd();
        }
        ASSERT_TRUE(gc->CheckState(at));
        size_t calls = host.calls().size();
        gc->StartCharacter();
        gc->StartVehicle();
        gc->StartProp();
        ASSERT_EQ(host.calls().size(), calls + 2);
        EXPECT_EQ(host.calls()[calls], "ShowRenwu");
        EXPECT_EQ(host.calls()[calls + 1], "ShowCar");
        EXPECT_FALSE(gc->charUI->shown);
        EXPECT_FALSE(gc->vehicleUI->shown);
        EXPECT_FALSE(Place(0)->object()->activeSelf());
        EXPECT_FALSE(gc->pBar->doneShown());
        EXPECT_NE(gc->Camera->Target.get(), nullptr);
        // Nor is the thrown body swapped for another at the origin.
        gc->SelectCharacter(1);
        EXPECT_EQ(gc->stickman(), thrown.get());
    }
}

}  // namespace
}  // namespace brondix::test
