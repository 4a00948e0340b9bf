// The controller's preparation of an attempt and the player's choices before the throw: level,
// character, vehicle, start pose and props.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/common/catalogue_ids.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/gameplay_level_host.h"
#include "game/gameplay/gameplay_stickman_host.h"
#include "game/gameplay/gameplay_vehicle_host.h"
#include "game/host/host_activity.h"
#include "game/progress/player_data.h"

namespace brondix {

using State = GameState::State;

namespace {

// Fills the first {id} only; the 4 is that marker's length. A pattern "a{id}" with id 7 gives
// "a7", and one without the marker comes back unchanged.
std::string ReplaceId(std::string pattern, int id) {
    if (auto at = pattern.find("{id}"); at != std::string::npos) pattern.replace(at, 4, std::to_string(id));
    return pattern;
}

// Whether a template's root carries a component with this propID (a plain prop or a hazard that
// derives from it).
bool RootHasPropID(const nlohmann::json& doc, int propID) {
    const auto comps = doc.find("components");
    if (comps == doc.end() || !comps->is_array()) return false;
    // contains is asked before the lookup, since reading a missing key of a const json object is
    // undefined. A propID stored as text or as 3.0 does not count as a match.
    for (const auto& c : *comps)
        if (c.is_object() && c.contains("propID") && c["propID"].is_number_integer() && c["propID"] == propID)
            return true;
    return false;
}

}  // namespace

// Creates a template's object at the origin, or returns null, which callers must check. The
// document is read first so that a template that cannot be loaded leaves its reason in the log; an
// empty name gives null silently.
bx::Object* GameplayController::Instantiate(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto doc = bx::Templates::Global().Document(name); !doc) {
        bx::Log().error("template \"{}\": {}", name, doc.error());
        return nullptr;
    }
    auto made = bx::Templates::Global().Instantiate(object()->world(), name, bx::Vec3{}, bx::Quat{});
    return made ? made.value() : nullptr;
}

// Clears _stickman before anything can fail, so a bad id or template leaves no body rather than a
// stale reference. It does not destroy the earlier body; callers do that first.
void GameplayController::CreateCharacter(int charID) {
    _stickman = nullptr;
    if (charID < 0 || size_t(charID) >= ListCharacter.size()) {
        bx::Log().error("character {} has no template", charID);
        return;
    }
    const std::string& name = ListCharacter[size_t(charID)];
    bx::Object* o = Instantiate(name);
    if (!o) {
        bx::Log().error("character {} cannot be created", charID);
        return;
    }
    o->transform.SetPosition({0, 0, 0});
    _stickman = bx::Ref<Stickman>(o->GetComponentInChildren<Stickman>(true));
    if (Stickman* body = _stickman.get()) body->SetHost(&GameplayStickmanHost());
    else bx::Log().error("character template \"{}\" has no body", name);
}

// Starts an attempt from the stored choices. The level comes first because the clouds and the prop
// replacement work on the current map; the body comes before the vehicle because SelectVehicle
// gives up without one. Old routines are stopped before the counters are reset, so none of them
// runs on into the new attempt.
void GameplayController::PrepareGame() {
    ShowMap(_selectedID);
    if (auto* panel = panelEnd.get()) panel->HidePanelEndGame();
    CloudGenerate();

    SetShown(GroupBar, true);
    SetShown(ButtonPause, true);
    _currentState = State::PREPARE;
    ShowGroupPrepare();

    StopAllRoutines();
    if (auto* p = particleCtrller.get()) p->StopInitFireWorks();

    score.Reset();
    coinsCollected = 0;
    levelCoinsPicked = 0;
    attemptGoals = {};
    _isBestScore = false;
    _bestUnreadableLogged = false;
    // Every caller but the scene's start cleans the area first; a body or ride left over would
    // otherwise stay in the level beside the new one.
    if (Stickman* s = _stickman.get()) object()->world().Destroy(s->object());
    if (Vehicle* v = _vehicle.get()) object()->world().Destroy(v->object());
    _vehicle = nullptr;

    CreateCharacter(_currrentSelectChar);
    // The id equals the stored one, so this does not count as a new vehicle: the pose list and the
    // chosen pose carry over from the last attempt, and records are read only if the list is
    // empty.
    SelectVehicle(_currentSelectVehicle);

    if (auto* cam = Camera.get()) cam->TimeZoom = 0.5f;
    FollowCharacter();
    if (auto* ui = gameUI.get()) ui->ShowScore(0, getMapBestScore().value_or(0));
    if (auto* bar = pBar.get()) bar->HideReset();
    if (bx::Object* level = _currentMapObject.get()) {
        // The level's built-in hazards re-arm on activation.
        level->SetActive(false);
        level->SetActive(true);
    }
    if (Map* map = _currentMap.get()) map->RePlaceProps();
    ShowAdsButton();

    CreateGoal(PlayerData::CurrentLevelGoal(), PlayerData::CurrentLevelProgress(),
               PlayerData::CurrentLevelIsOnce() == 1, 3);
    PlayerData::SetTemporaryPlayedAmount(0);
    _endMoveCount = 4;
}

// The chosen pose survives a retry, since ResetPoseData runs only for another vehicle or an empty
// list.
void GameplayController::ResetPose() {
    CleanArea();
    PrepareGame();
}

// Nulls each reference after its object is destroyed, so PrepareGame, which removes leftovers too,
// finds nothing to destroy twice. The level stays until ShowMap replaces it.
void GameplayController::CleanArea() {
    if (Stickman* s = _stickman.get()) object()->world().Destroy(s->object());
    _stickman = nullptr;
    if (Vehicle* v = _vehicle.get()) object()->world().Destroy(v->object());
    _vehicle = nullptr;
    if (auto* p = particleCtrller.get()) p->Clear();
}

// Replaces the level object. Both references are cleared before anything is loaded, so an early
// return leaves the attempt without a level instead of pointing at a destroyed one. isNew is true
// only when no level object stood here before, as on the first call.
void GameplayController::ShowMap(int id) {
    bx::Log().debug("ShowMap {}", id);
    bool isNew = true;
    if (bx::Object* old = _currentMapObject.get()) {
        object()->world().Destroy(old);
        isNew = false;
    }
    _currentMapObject = nullptr;
    _currentMap = nullptr;
    std::string name = ReplaceId(mapTemplatePattern, id);
    if (!bx::Templates::Global().Exists(name)) {
        bx::Log().debug("level {}: no template \"{}\"", id, name);
        return;
    }
    bx::Object* o = Instantiate(name);
    if (!o) return;
    Map* map = o->GetComponent<Map>();
    // A matching name is not enough: if id 5 loads a root whose MapID is 4, the object is
    // destroyed again and the attempt goes on without a level.
    if (map && map->MapID != id) {
        object()->world().Destroy(o);
        bx::Log().error("level {}: template \"{}\" is the level with MapID {}; the attempt has no level", id, name,
                        map->MapID);
        return;
    }
    bx::Log().debug("create map");
    o->transform.SetPosition({0, 0, 0});
    _currentMapObject = bx::Ref<bx::Object>(o);
    // A template without a level root (a test fixture) is scenery alone: no places, coins or views.
    if (!map) return;
    _currentMap = bx::Ref<Map>(map);
    map->SetHost(&GameplayLevelHost());
    int places = map->ShowMap(isNew);
    if (auto* ui = gameUI.get()) ui->ShowPropButton(places > 0);
}

// Needs the centre and bounds of the current map, so it must run after ShowMap; without a map the
// clouds stay where they are.
void GameplayController::CloudGenerate() {
    Map* map = _currentMap.get();
    if (!map) return;
    for (auto* layer : {&level0, &level1, &level2})
        if (CloudGene* clouds = layer->get()) clouds->RePosition(map->centerMap, map->mapBound);
}

void GameplayController::StartCharacter() {
    CallHost("ShowRenwu", object());
    if (_currentState == State::PREPARE)
        if (ItemPanel* list = charUI.get()) list->ShowSelectUI();
}

void GameplayController::StartVehicle() {
    CallHost("ShowCar", object());
    if (_currentState == State::PREPARE)
        if (ItemPanel* list = vehicleUI.get()) list->ShowSelectUI();
}

// Swaps the body but keeps the ride and the pose: LoadPose is told the vehicle is not new, so a
// loaded list and its index stay, and SetDollPose seats the new body on the existing ride.
void GameplayController::SelectCharacter(int charID) {
    // A body in flight is the attempt: it is not swapped for a new one at the origin.
    if (Stickman* s = _stickman.get(); s && s->IsSimulating()) return;
    if (Stickman* s = _stickman.get()) object()->world().Destroy(s->object());
    _currrentSelectChar = charID;
    CreateCharacter(charID);
    LoadPose(_currentSelectVehicle, false);
    FollowCharacter();
    if (ItemPanel* list = charUI.get()) list->HideUI();
}

void GameplayController::SelectVehicle(int vehicleID) {
    // Without a body, or with one in flight, nothing changes, not even the stored id.
    Stickman* s = _stickman.get();
    if (!s || s->IsSimulating()) return;
    if (Vehicle* v = _vehicle.get()) object()->world().Destroy(v->object());
    _vehicle = nullptr;
    // Must be compared before the next line overwrites the stored id; a changed id makes LoadPose
    // start again from pose 0.
    bool isNewVehicle = vehicleID != _currentSelectVehicle;
    _currentSelectVehicle = vehicleID;
    if (vehicleID == CatalogueIds::NO_VEHICLE) {
        // SetDollPose moves the body only when a seat exists for the pose, so the origin is set
        // first as the fallback.
        s->object()->transform.SetPosition({0, 0, 0});
        LoadPose(CatalogueIds::NO_VEHICLE, isNewVehicle);
    } else {
        std::string name = ReplaceId(vehicleTemplatePattern, vehicleID);
        bx::Object* o = bx::Templates::Global().Exists(name) ? Instantiate(name) : nullptr;
        Vehicle* v = o ? o->GetComponentInChildren<Vehicle>(true) : nullptr;
        if (v && v->vehicleID == vehicleID) {
            o->transform.SetPosition({0, 0, 0});
            v->SetHost(&GameplayVehicleHost());
            _vehicle = bx::Ref<Vehicle>(v);
        } else {
            // The id is kept (the payout and the end panel see it) and the attempt runs without a ride.
            if (o) object()->world().Destroy(o);
            bx::Log().warn("vehicle {}: no template \"{}\" with that vehicleID; the attempt has no vehicle", vehicleID,
                           name);
        }
        // _vehicle must be settled by now, since SetDollPose reads it to choose between the ride's
        // seats and the body's own.
        LoadPose(vehicleID, isNewVehicle);
    }
    if (ItemPanel* list = vehicleUI.get()) list->HideUI();
}

// Reads the records when the vehicle changed or none are loaded, so a vehicle without records is
// tried again on each call. The pose is applied in either case, because the body itself may be
// new.
void GameplayController::LoadPose(int vehicleID, bool isNewVehicle) {
    if (isNewVehicle || _listStickPose.empty()) {
        ResetPoseData();
        if (_poseRawData.is_array())
            _listStickPose =
                LoadStickManPoses(_poseRawData, vehicleID, bx::Templates::Global().PathOf(poseResource));
    }
    SetDollPose();
}

void GameplayController::ResetPoseData() {
    _listStickPose.clear();
    currentPose = 0;
}

void GameplayController::SetDollPose() {
    Stickman* s = _stickman.get();
    if (!s) return;
    if (currentPose < 0 || size_t(currentPose) >= _listStickPose.size()) {
        // No record for this vehicle: the body keeps the pose of its template.
        bx::Log().warn("no start pose {} for vehicle {}; the body keeps its template pose", currentPose,
                       _currentSelectVehicle);
        return;
    }
    s->SetPose(_listStickPose[size_t(currentPose)]);
    bx::Object* arrow = s->ArrowEndObject();
    if (Vehicle* v = _vehicle.get()) {
        // No launch on a vehicle: the ride's motors carry the rider, who sits where the vehicle says.
        if (arrow) arrow->SetActive(false);
        // The seat list may be shorter than the pose list: with pose 3 and two seats, the pose is
        // applied but the body is not moved.
        if (size_t(currentPose) < v->stickPos.size()) s->object()->transform.SetPosition(v->stickPos[size_t(currentPose)]);
    } else {
        if (arrow) arrow->SetActive(true);
        const auto& seats = s->StickPositions();
        if (size_t(currentPose) < seats.size()) s->object()->transform.SetPosition(seats[size_t(currentPose)]);
    }
}

void GameplayController::NextPose() {
    Stickman* s = _stickman.get();
    if (!s || s->IsSimulating()) return;
    int n = int(_listStickPose.size());
    // Wraps at the end: with 4 poses, 2 goes to 3 and 3 goes to 0. PrevPose wraps the other way,
    // from 0 to 3, and an empty list gives 0 in both.
    currentPose = n > 0 && currentPose + 1 < n ? currentPose + 1 : 0;
    SetDollPose();
}

void GameplayController::PrevPose() {
    Stickman* s = _stickman.get();
    if (!s || s->IsSimulating()) return;
    int n = int(_listStickPose.size());
    currentPose = currentPose - 1 < 0 ? (n > 0 ? n - 1 : 0) : currentPose - 1;
    SetDollPose();
}

// ---- props ----

void GameplayController::StartProp() {
    Map* map = _currentMap.get();
    if (_currentState != State::PREPARE || !map) return;
    HideGroups();
    map->ShowPropPlace();
    if (CameraFollow* cam = Camera.get()) {
        // Following stops before the move starts; otherwise the camera would still have a target
        // to follow while it travels to the map's centre.
        cam->Target = nullptr;
        MoveCameraTo(map->centerMap, map->PropCameraOrtho);
    }
    if (auto* bar = pBar.get()) bar->StartProp();
}

void GameplayController::DoneProp() {
    if (CameraFollow* cam = Camera.get()) {
        // The follow takes the camera back from a view move that may still be running.
        StopCameraMove();
        cam->Target = FollowTarget();
    }
    if (Map* map = _currentMap.get()) map->HidePropPlace();
    if (auto* bar = pBar.get()) bar->DoneProp();
    ShowGroupPrepare();
}

void GameplayController::PlaceProp(int propID, PropPlace* place) {
    if (place) place->PlaceProp(GetProps(propID));
}

void GameplayController::ShowPropList(PropPlace& place) {
    if (ItemPanel* list = propsUI.get()) list->ShowList(&place);
}

// The pickup is counted even without a HUD; the coin balance is not touched here but on the HUD's
// side.
void GameplayController::CoinPickedUp(bx::Vec3 spawnPosition) {
    ++levelCoinsPicked;
    if (IngameUI* ui = gameUI.get()) ui->ShowCoinEatOnMap(spawnPosition);
}

// Returns a template name, not an object, and an empty string for each refusal. A template that is
// simply absent is logged as debug, while one that cannot be read or carries another id is an
// error.
std::string GameplayController::GetProps(int propID) {
    if (propID == CatalogueIds::NO_PROP) return {};
    std::string name = ReplaceId(propTemplatePattern, propID);
    auto& templates = bx::Templates::Global();
    if (!templates.Exists(name)) {
        bx::Log().debug("prop {}: no template \"{}\"", propID, name);
        return {};
    }
    auto doc = templates.Document(name);
    if (!doc) {
        bx::Log().error("prop {}: {}", propID, doc.error());
        return {};
    }
    if (!RootHasPropID(*doc.value(), propID)) {
        bx::Log().error("prop {}: template \"{}\" carries no prop with that propID", propID, name);
        return {};
    }
    return name;
}

}  // namespace brondix
