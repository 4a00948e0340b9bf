#pragma once
// Coins for watched videos: the lucky-coins digit roll (in the game and in the menu) and the coin
// packs with their first-time double. Each offer calls the host and acts only on its reply; the
// panels bind their widgets to the view fields and forward the host's replies by name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bx {
class Object;
class Random;
}  // namespace bx

namespace brondix {

// The digit roll both lucky-coins panels share.
class DigitRoll {
public:
    DigitRoll(bx::Random& random, const char* hostMethod) : _random(random), _hostMethod(hostMethod) {}
    virtual ~DigitRoll() = default;

    bool _isPlayCoin = false;
    float _timeRun = 2;
    int _nextCoin = 0;
    std::string one = "-", two = "-", three = "-";
    bool shown = false;  // the panel (the in-game twin's own object, the menu twin's `panel`)

    std::function<void()> onCoinsChanged;
    bx::Object* hostCaller = nullptr;  // where the host's PlayCoin reply goes

    virtual void ShowPanel() { shown = true; }
    void HidePanel() { shown = false; }
    void WatchAds();
    void PlayCoin();
    // Per frame, with the frame's scaled game time.
    void Update(float dt);
    void ShowReward(int reward);

private:
    bx::Random& _random;
    const char* _hostMethod;
};

class WatchAdsTryLuck : public DigitRoll {
public:
    explicit WatchAdsTryLuck(bx::Random& random) : DigitRoll(random, "RandomCoinIngame") {}
    bool _islimit = false;
    void ShowPanel() override {
        if (!_islimit) shown = true;
    }
};

class PanelWatchAdsMenu : public DigitRoll {
public:
    explicit PanelWatchAdsMenu(bx::Random& random) : DigitRoll(random, "RandomCoinVideo") {}
};

// The first-time markers: ten fields of "1" (double still open) or "0" (used).
struct FirstTimeMarkers {
    // Field `id` of the stored markers; a field that is missing or damaged reads as used, so a
    // damaged text never pays a second double.
    static bool IsOpen(int id);
    // Sets field `id` to "0" and stores all ten (damaged fields written back as "0").
    static void Use(int id);
};

// The success path of a watched pack video: the menu's coin shop holds one, and so does the HUD.
class CoinPackSuccess {
public:
    bool issuccesspurchase = false;
    int savedID = -1;
    int64_t savedCoin = 0;
    std::function<void()> onCoinsChanged;

    void onSuccessPurchase();
    // The frame's check: credits a waiting success once. Returns the coins credited.
    int64_t Update();
};

class ShopCoins;

class ItemInapp {
public:
    int id = 0;
    std::string namesku;
    int64_t coins = 0;
    bool firstTimeicon = false;
    std::string firstTimeLabel;
    ShopCoins* shopcoinScript = nullptr;
    std::function<void()> onCoinsChanged;
    bx::Object* hostCaller = nullptr;

    void callpurchase();
    void Video_CallBack();
    void ShowFirstTime();
};

class ItemInappCanvas {
public:
    int id = 0;
    std::string namesku;
    int64_t coins = 0;
    bool firstTimeicon = false;
    CoinPackSuccess* shopcoinScript = nullptr;  // the HUD's success path
    std::function<void()> onCoinsChanged;
    bx::Object* hostCaller = nullptr;
    // The button's swell: restarted on every press, 0.2 s to 1.12 times its size.
    float tScaleDuration = 0.2f, tScaleTo = 1.12f;
    int tScaleRestarts = 0;

    void callpurchase();
    void CashVideoInGame_CallBack();
    void ShowFirstTime() {}
};

class ShopCoins : public CoinPackSuccess {
public:
    std::vector<ItemInapp*> listInAppItem;
    bool shown = false;

    void Start();
    void OnEnable();
    void callclose();
    int64_t Update();
    void UpdateListInAppItem();
    void UpdateSavedPrefData();
};

}  // namespace brondix
