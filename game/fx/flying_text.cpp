#include "game/fx/flying_text.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/media/world_text.h"

namespace brondix {

void FlyingText::Start() {
    if (auto* t = GetComponent<bx::WorldText>()) t->text = text;
    object()->world().Destroy(object(), life);
}

void FlyingText::Update() {
    float dt = bx::engine().time.deltaTime;
    _age += dt;
    transform().Translate({0, rise * dt, 0});
    if (auto* t = GetComponent<bx::WorldText>()) t->color.a = life > 0 ? bx::Clamp01(1 - _age / life) : 0;
}

}  // namespace brondix
