// The menu's start, its switches across restarts, the way back from a level and starting one.
#include "menu_fixture.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "game/progress/discount.h"
#include "game/progress/game_settings.h"

namespace brondix::test {
namespace {

// Gives "?" for a missing object or image, so a wrong name shows up as a failed comparison.
std::string Sprite(bx::Object* o) {
    return o && o->GetComponent<bx::Image>() ? o->GetComponent<bx::Image>()->sprite : "?";
}

// A first start gives 100 coins and writes today as the discount day with no map chosen: "-1:0"
// has the form of "5:30", and no tile has the id -1. Map 0 costs nothing and is open, while map 1
// at 1000 is locked.
TEST_F(MenuTest, AFreshStartShowsTheFirstRunRecord) {
    Open({{0, 0}, {1, 1000}});
    EXPECT_EQ(Text(Find("Coins")), "100");
    EXPECT_EQ(PlayerData::IsFirstTime(), 1);
    EXPECT_EQ(PlayerData::DiscountMap(), "-1:0");
    EXPECT_EQ(PlayerData::DiscountDay().value(), LocalToday());
    EXPECT_TRUE(Shown("Title"));
    EXPECT_FALSE(Shown("Maps"));
    menu().Play();
    EXPECT_TRUE(Tile(0)->unlocked);
    EXPECT_FALSE(Tile(1)->unlocked);
    EXPECT_EQ(host.calls().back(), "ShowStartGame");
    menu().Back();
    EXPECT_TRUE(Shown("Title"));
    EXPECT_FALSE(Shown("Maps"));
}

TEST_F(MenuTest, SwitchesPersistAcrossRestarts) {
    struct State {
        bool sound, vibrate, slowMo;
    };
    // Checks each switch in both places it shows, the settings object and the icon's sprite, so
    // that the two cannot drift apart.
    auto expect = [&](State s) {
        EXPECT_EQ(GameConfig::instance->sound, s.sound);
        EXPECT_EQ(GameConfig::instance->vibrate, s.vibrate);
        EXPECT_EQ(GameConfig::instance->slowMo, s.slowMo);
        EXPECT_EQ(Sprite(Find("Sound")), s.sound ? "SoundOn" : "SoundOff");
        EXPECT_EQ(Sprite(Find("Vibrate")), s.vibrate ? "VibrateOn" : "VibrateOff");
        EXPECT_EQ(Sprite(Find("SlowMo")), s.slowMo ? "SlowmoOn" : "SlowmoOff");
    };
    Open({{0, 0}});
    // The first-run values: sound and vibration on, slow motion off. Each call below flips one of
    // them.
    expect({true, true, false});

    menu().Sound();
    menu().Vibrate();
    menu().SlowMo();
    EXPECT_EQ(device.VibrationCount(), 0) << "turning vibration off does not vibrate";
    expect({false, false, true});
    // The fallback of -1 tells a switch that was never stored from one stored as 0.
    EXPECT_EQ(PlayerData::GetInt("sound", -1), 0);
    EXPECT_EQ(PlayerData::GetInt("vibrate", -1), 0);
    EXPECT_EQ(PlayerData::GetInt("slowmo", -1), 1);

    // The settings object of the next run starts with its own defaults; the menu overwrites them.
    GameConfig::instance->sound = GameConfig::instance->vibrate = GameConfig::instance->slowMo = true;
    Restart({{0, 0}});
    expect({false, false, true});

    // Vibration was stored as off, so this call turns it on; the single pulse also shows that the
    // restart itself did not vibrate.
    menu().Vibrate();
    EXPECT_EQ(device.VibrationCount(), 1) << "turning vibration on vibrates once";
    menu().Sound();
    // Sound and vibration were each flipped twice and slow motion once, so this start finds all
    // three on.
    Restart({{0, 0}});
    expect({true, true, true});
}

TEST_F(MenuTest, TheMusicPlaysWhileTheSoundIsOnAndStopsAtOnceWhenItIsTurnedOff) {
    bx::AudioOptions o;
    o.backend = bx::AudioBackendKind::Null;
    o.synthesiseClips = false;
    bx::Audio audio(o);
    bx::AudioClip music;
    music.name = "menu_music";
    // One second of sound, which the scene's source loops, so the half second waited below cannot
    // outlast it.
    music.samples.assign(size_t(bx::kAudioSampleRate), 0.25f);
    audio.clips().Add(music);
    engine.AddSubsystem(&audio);
    // Takes the audio out of the engine on every way out of the test, a failed ASSERT included. It
    // is declared after the audio and so destroyed before it; otherwise the engine would be left
    // with a pointer to a dead local. The world is cleared first so that the sources go before the
    // subsystem.
    struct Uninstall {
        bx::Engine& engine;
        bx::Audio& audio;
        ~Uninstall() {
            engine.world.Clear();
            engine.RemoveSubsystem(&audio);
        }
    } uninstall{engine, audio};

    Open({{0, 0}});
    ASSERT_NE(menu().music(), nullptr);
    EXPECT_TRUE(menu().music()->isPlaying()) << "a fresh start plays the music";
    menu().Sound();
    EXPECT_FALSE(menu().music()->isPlaying());
    EXPECT_TRUE(audio.masterMute());
    Restart({{0, 0}});
    // Gives music that starts late, some frames after the menu's own start, time to show itself.
    Seconds(0.5);
    EXPECT_FALSE(menu().music()->isPlaying()) << "and it stays off at the next start";
    menu().Sound();
    EXPECT_TRUE(menu().music()->isPlaying());
    EXPECT_FALSE(audio.masterMute());
}

TEST_F(MenuTest, ReturningFromALevelOpensTheListAndAChosenMapStartsTheGameplayScene) {
    // An empty scene under the name the menu loads is enough here, since the test looks at the
    // change of scene and not at the level.
    bx::Templates::Global().Define("scenes/Gameplayandroidgame", {{"objects", nlohmann::json::array()}});
    Open({{0, 0}, {3, 5000}});
    // A best score of 250 opens the map without the 5000 coins being paid.
    SetBest(3, 250);
    // Back from the level through the in-game menu: the same settings object, the scene again.
    GameConfig::instance->isLoadToLevels = true;
    // The scene is loaded directly and not through Restart, which would clear the world and with
    // it the settings object that carries the flag.
    ASSERT_TRUE(engine.world.LoadSceneNow("MenuTest"));
    Frames(1);
    // The flag is used up by this start, so a later load of the menu is not sent to the list
    // again.
    EXPECT_FALSE(GameConfig::instance->isLoadToLevels);
    EXPECT_TRUE(Shown("Maps"));
    EXPECT_FALSE(Shown("Title"));
    EXPECT_EQ(host.calls().back(), "ShowStartGame");
    ASSERT_TRUE(Tile(3)->unlocked) << "a map with a best score is open";

    Tile(3)->OpenMap();
    EXPECT_EQ(host.calls().back(), "ShowTips");
    EXPECT_EQ(GameConfig::instance->connectedMapID, 3);
    // OpenMap records the map and tells the host at once, but the new scene is checked after a
    // frame has run.
    Frames(1);
    EXPECT_EQ(engine.world.sceneName(), "Gameplayandroidgame");
    EXPECT_NE(GameConfig::instance, nullptr) << "the settings object lives on into the level";
}

TEST_F(MenuTest, TheQuitQuestionTheCoinShopAndMoreGames) {
    std::vector<std::string> opened;
    // Stands in for starting a program: it keeps the last argument, the address to open, and
    // reports success without launching anything.
    device.SetSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    Open({{0, 0}});
    menu().MoreGames();
    EXPECT_EQ(opened, std::vector<std::string>{GameSettings::StorePageUrl()});
    menu().Exit();
    EXPECT_TRUE(Shown("Quit"));
    menu().NoExit();
    EXPECT_FALSE(Shown("Quit"));
    // Closing the question must not leave a quit request behind.
    EXPECT_FALSE(device.QuitRequested());
    menu().ShopCoins();
    EXPECT_TRUE(Shown("Shop"));
    menu().HideShopCoins();
    EXPECT_FALSE(Shown("Shop"));
    menu().Exit();
    menu().YesExit();
    // Saying yes has to reach both the device and the engine, so both requests are checked.
    EXPECT_TRUE(device.QuitRequested());
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace brondix::test
