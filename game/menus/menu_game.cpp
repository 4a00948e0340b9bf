/*
 * Runs the menu scene from creation to the choice of a map. OnCreate readies the stored progress,
 * gathers the tiles and binds the handlers by name; Start then restores the switches and may go
 * straight to the level list. PlayerData is the lasting record, while GameConfig, when there is
 * one, holds the live switches, so a switch handler writes both. ShowListMap redraws the tiles
 * from the record, and a purchase passes from ShowConfirmUnlockMap to ConfirmUnlockMap, which
 * saves the unlock and draws the list again.
 */
#include "game/menus/menu_game.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/device_services.h"
#include "game/host/host_activity.h"
#include "game/lang/language_data.h"
#include "game/menus/map_item.h"
#include "game/progress/array_growth.h"
#include "game/progress/discount.h"
#include "game/progress/first_run.h"
#include "game/progress/game_config.h"
#include "game/progress/game_device.h"
#include "game/progress/game_settings.h"
#include "game/progress/player_data.h"

namespace brondix {

MenuGame* MenuGame::instance = nullptr;

namespace {

void Show(const bx::Link<bx::Object>& o, bool on) {
    if (bx::Object* p = o.get()) p->SetActive(on);
}

void SetIcon(const bx::Link<bx::Image>& icon, const char* on, const char* off, bool isOn) {
    if (bx::Image* i = icon.get()) i->sprite = isOn ? on : off;
}

// The switches' stored ints: each is on exactly when it holds 1.
bool Stored(const char* key, int def) {
    return PlayerData::GetInt(key, def) == 1;
}

}  // namespace

void MenuGame::OnCreate() {
    instance = this;
    _audioS = object()->GetComponent<bx::AudioSource>();
    // Before anything of the scene reads the record.
    StartMenuProgress();
    // Has to be done before Start, which may call Play and so draw the level list from ListMaps.
    CollectMaps();

    BindMethod("Play", [this] { Play(); });
    BindMethod("Back", [this] { Back(); });
    BindMethod("Sound", [this] { Sound(); });
    BindMethod("Vibrate", [this] { Vibrate(); });
    BindMethod("SlowMo", [this] { SlowMo(); });
    BindMethod("ShopCoins", [this] { ShopCoins(); });
    BindMethod("HideShopCoins", [this] { HideShopCoins(); });
    // The reward panels refresh the counter by name: they sit below the menu's room.
    BindMethod("ShowCoin", [this] { ShowCoin(); });
    BindMethod("MoreGames", [this] { MoreGames(); });
    BindMethod("Exit", [this] { Exit(); });
    BindMethod("YesExit", [this] { YesExit(); });
    BindMethod("NoExit", [this] { NoExit(); });
    BindMethod("Replays", [this] { Replays(); });
    BindMethod("GetFreeCoin", [this] { GetFreeCoin(); });
    BindMethod("ConfirmUnlockMap", [this] { ConfirmUnlockMap(); });
    BindMethod("HideConfirmUnlockmap", [this] { HideConfirmUnlockmap(); });
}

void MenuGame::OnDestroy() {
    // If another menu has already put itself in instance, that pointer is left alone.
    if (instance == this) instance = nullptr;
}

void MenuGame::Read(bx::FieldReader& r) {
    r("panelMenu", panelMenu)("panelMaps", panelMaps)("soundIcon", soundIcon)("vibrateIcon", vibrateIcon)(
        "slowMoIcon", slowMoIcon)("confirmQuit", confirmQuit)("panelshopcoins", panelshopcoins)(
        "cointextmenu", cointextmenu)("mapList", mapList)("confirmDialog", confirmDialog);
}

void MenuGame::CollectMaps() {
    ListMaps.clear();
    if (bx::Object* list = mapList.get())
        for (MapItem* m : list->GetComponentsInChildren<MapItem>(true)) ListMaps.emplace_back(m);
}

void MenuGame::Start() {
    GameConfig* config = GameConfig::instance;
    if (config && config->isLoadToLevels) {
        // The request is used up here, so the next visit to the menu opens on the title panel
        // unless it is set again.
        config->isLoadToLevels = false;
        Play();
    }
    ShowCoin();
    // With nothing stored, sound and vibration start on and slow motion starts off. The values are
    // copied to the settings object before SetIcons, which prefers that object to the store.
    const bool sound = Stored(keys::kSound, 1), vibrate = Stored(keys::kVibrate, 1), slowMo = Stored(keys::kSlowmo, 0);
    if (config) {
        config->sound = sound;
        config->vibrate = vibrate;
        config->slowMo = slowMo;
    }
    SetIcons();
    PlayMusic(sound);
}

void MenuGame::SetIcons() {
    // Without a settings object the stored switches are what the icons show.
    GameConfig* c = GameConfig::instance;
    SetIcon(vibrateIcon, "VibrateOn", "VibrateOff", c ? c->vibrate : Stored(keys::kVibrate, 1));
    SetIcon(soundIcon, "SoundOn", "SoundOff", c ? c->sound : Stored(keys::kSound, 1));
    SetIcon(slowMoIcon, "SlowmoOn", "SlowmoOff", c ? c->slowMo : Stored(keys::kSlowmo, 0));
}

void MenuGame::PlayMusic(bool on) {
    // The sound switch silences every game sound, so the whole mix follows it with the music.
    if (bx::Audio* audio = bx::Audio::Current()) audio->SetMasterMute(!on);
    if (!_audioS) return;
    if (on) {
        // Music that is already playing is left to run on, without a second Play call.
        if (!_audioS->isPlaying()) _audioS->Play();
    } else {
        _audioS->Stop();
    }
}

void MenuGame::ShowCoin() {
    if (bx::Label* l = cointextmenu.get()) l->text = std::to_string(PlayerData::Coin());
}

void MenuGame::Play() {
    CallHost("ShowStartGame", object());
    Show(panelMenu, false);
    Show(panelMaps, true);
    ShowCoin();
    ShowListMap();
}

void MenuGame::Back() {
    Show(panelMenu, true);
    Show(panelMaps, false);
}

void MenuGame::Sound() {
    GameConfig* c = GameConfig::instance;
    // Holds the state before the tap, so everything below works with its opposite. The settings
    // object must be changed before SetIcons runs, or the icon would show the old state.
    const bool on = c ? c->sound : Stored(keys::kSound, 1);
    PlayerData::SetInt(keys::kSound, on ? 0 : 1);
    if (c) c->sound = !on;
    PlayMusic(!on);
    SetIcons();
}

void MenuGame::Vibrate() {
    GameConfig* c = GameConfig::instance;
    const bool on = c ? c->vibrate : Stored(keys::kVibrate, 1);
    // The old state is off here, so the device buzzes when vibration is being turned on and stays
    // still when it is being turned off.
    if (!on) GameDevice().Vibrate();
    PlayerData::SetInt(keys::kVibrate, on ? 0 : 1);
    if (c) c->vibrate = !on;
    SetIcons();
}

void MenuGame::SlowMo() {
    GameConfig* c = GameConfig::instance;
    const bool on = c ? c->slowMo : Stored(keys::kSlowmo, 0);
    PlayerData::SetInt(keys::kSlowmo, on ? 0 : 1);
    if (c) c->slowMo = !on;
    SetIcons();
}

void MenuGame::ShopCoins() {
    Show(panelshopcoins, true);
}

void MenuGame::HideShopCoins() {
    Show(panelshopcoins, false);
}

void MenuGame::MoreGames() {
    const std::string url = GameSettings::StorePageUrl();
    bx::Log().info("menu: more games at {}", url);
    GameDevice().OpenUrl(url);
}

void MenuGame::Exit() {
    Show(confirmQuit, true);
}

void MenuGame::YesExit() {
    GameDevice().Quit();
    if (bx::Engine::HasCurrent()) bx::engine().RequestQuit();
}

void MenuGame::NoExit() {
    Show(confirmQuit, false);
}

void MenuGame::LoadMap(int mapID) {
    if (GameConfig* c = GameConfig::instance) {
        // The id travels to the level through the settings object, so it is written before the
        // scene load is asked for.
        c->connectedMapID = mapID;
    } else {
        bx::Log().warn("menu: no settings object carries map {} to the level; the level starts on its own choice",
                       mapID);
    }
    bx::Log().info("menu: map {} starts", mapID);
    if (bx::Engine::HasCurrent()) bx::engine().world.LoadScene(kGameplayScene);
}

void MenuGame::ShowListMap() {
    // Tiles are kept by reference: a tile removed from the scene is passed over.
    std::vector<MapItem*> tiles;
    int needed = 0;
    for (auto& ref : ListMaps)
        if (MapItem* m = ref.get()) {
            tiles.push_back(m);
            // A map id beyond the stored array would read outside it: the array covers it too.
            needed = std::max(needed, m->mapID + 1);
        }
    // The larger of the two sizes wins: 10 tiles whose highest id is 12 need 13 entries, since ids
    // count from 0.
    GrowLevelBest(std::max(int(ListMaps.size()), needed));

    std::vector<DiscountTile> candidates;
    for (MapItem* m : tiles) candidates.push_back({m->mapID, m->buyType});
    // Takes the place of the engine's generator when no engine is running, so the day's discount
    // can still be chosen.
    bx::Random fallback{1};
    const DayDiscount day =
        ChooseDayDiscount(DiscountKind::Map, candidates, bx::Engine::HasCurrent() ? bx::engine().random : fallback);

    for (MapItem* m : tiles) {
        // A negative id has no entry in the record, so such a tile is left as it stands.
        if (m->mapID < 0) continue;
        // Before the read: a full video counter from before the unlock was kept opens the map now.
        m->KeepVideoUnlock();
        // Read afresh for each tile, because KeepVideoUnlock may just have written this tile's
        // entry. A copy taken before the loop would still show that map as locked.
        const std::vector<int64_t> best = PlayerData::LevelBest().value();
        const int64_t v = size_t(m->mapID) < best.size() ? best[size_t(m->mapID)] : -1;
        // In the record -1 means locked, 0 means open with no score yet, and a higher number is a
        // best score. An id past the end of the array was given -1 above and counts as locked.
        if (v == -1) {
            m->SetDiscountRate(day.RateOf(m->mapID));
            m->LockMap(PlayerData::Coin() > m->realPrice());
        } else if (v >= 0) {
            m->UnlockMap();
        }
    }
}

void MenuGame::ShowConfirmUnlockMap(MapItem* item) {
    // A balance equal to the price is enough: with 100 coins a tile at 100 gets its question,
    // while with 99 nothing opens.
    if (!item || PlayerData::Coin() < item->realPrice()) return;
    CallHost("ShowTips", object());
    // Remembered for ConfirmUnlockMap, which is bound as a handler without arguments and has no
    // other way to know the tile. It is a reference, so a tile removed while the question is open
    // is noticed there.
    _currentSelectedMap = bx::Ref<MapItem>(item);
    bx::Object* dialog = confirmDialog.get();
    if (!dialog) return;
    if (bx::Object* first = dialog->Child(0))
        if (auto* question = first->GetComponent<bx::Label>()) {
            // The question in the player's language, with the tile's name in its place.
            std::string text = LanguageData::Text(TextKey::CONFIRM_BUY_MAP, GameConfig::LanguageIndex());
            const bx::Label* name = item->nameLabel();
            // The three characters of the placeholder give way to the name: "Buy {0}?" and
            // "Desert" become "Buy Desert?". A translation without the placeholder is shown
            // unchanged.
            if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name ? name->text : "");
            question->text = text;
        }
    dialog->SetActive(true);
}

void MenuGame::ConfirmUnlockMap() {
    MapItem* item = _currentSelectedMap.get();
    if (!item) return;
    // Price and balance are taken again at the moment of payment, as either may have changed since
    // the question was shown. The same figure is then used for the test, the charge and the log.
    const int price = item->realPrice();
    if (PlayerData::Coin() < price) return;
    PlayerData::AddCoin(-int64_t(price));
    ShowCoin();
    std::vector<int64_t> best = PlayerData::LevelBest().value();
    if (item->mapID >= 0) {
        // The gap is filled with -1 so that the maps between stay locked: with 3 entries and id 5,
        // entries 3 and 4 become -1 and entry 5 becomes 0.
        if (size_t(item->mapID) >= best.size()) best.resize(size_t(item->mapID) + 1, -1);
        best[size_t(item->mapID)] = 0;
        PlayerData::SetLevelBest(best);
    }
    bx::Log().info("level list: map {} bought for {} coins", item->mapID, price);
    item->UnlockMap();
    HideConfirmUnlockmap();
    // The coins left decide which other tiles the player can still afford.
    ShowListMap();
}

void MenuGame::HideConfirmUnlockmap() {
    Show(confirmDialog, false);
}

}  // namespace brondix
