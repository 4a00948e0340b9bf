/*
 * Shows a text that rises, fades and then destroys its own object. OnCreate finds the text
 * component and stamps the time, Start launches the tweens, and Update ends the life counted from
 * creation.
 */
#include "game/fx/flying_text.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/world_text.h"

namespace brondix {

void FlyingText::Read(bx::FieldReader& r) {
    r("text", text)("LifeTime", LifeTime)("MoveSpeed", MoveSpeed)("MoveTime", MoveTime)("FadeDelay", FadeDelay);
}

void FlyingText::OnCreate() {
    _text = GetComponent<bx::WorldText>();
    startTime = bx::engine().time.time;
}

void FlyingText::Start() {
    auto& tweens = bx::engine().tweens;
    if (_text && !text.empty()) _text->text = text;
    tweens.Move(object(), transform().position() + bx::Vec3{0, MoveSpeed, 0}, MoveTime, bx::Ease::ExpoOut);
    if (_text) {
        bx::Ref<bx::WorldText> shown(_text);
        // The fade fills what is left after its delay: LifeTime 1 and FadeDelay 0.5 give 0.5
        // seconds. A delay beyond the lifetime gives 0, not a negative length.
        tweens.Value(object(), _text->color.a, 0, std::max(0.0f, LifeTime - FadeDelay),
                     [shown](float a) {
                         if (bx::WorldText* t = shown.get()) t->color.a = a;
                     },
                     bx::Ease::ExpoOut)
            .SetDelay(FadeDelay);
    }
}

void FlyingText::Update() {
    if (bx::engine().time.time - startTime > double(LifeTime)) object()->world().Destroy(object());
}

}  // namespace brondix
