#include "game/level/delete_coin_after_done.h"

#include "engine/core/world.h"
#include "game/progress/player_data.h"

namespace brondix {

void DeleteCoinAfterDone::OnCreate() { BindMethod("OnDoneTween", [this] { OnDoneTween(); }); }

void DeleteCoinAfterDone::Credit() {
    if (_done) return;
    _done = true;
    PlayerData::AddCoin(COIN_VALUE);
}

void DeleteCoinAfterDone::OnDoneTween() {
    if (_done) return;
    Credit();
    // The coin flies inside the HUD: the nearest ancestor that shows coins refreshes its count.
    for (bx::Object* o = object()->parent(); o; o = o->parent())
        if (o->SendMessage("ShowCoin")) break;
    object()->world().Destroy(object());
}

void DeleteCoinAfterDone::OnDestroy() { Credit(); }

}  // namespace brondix
