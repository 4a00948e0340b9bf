/*
 * Fills the label on the same object from the language table at each enable, so a language change
 * appears only once the object is enabled again.
 */
#include "game/gameplay/localised_label.h"

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/media/label.h"
#include "game/lang/language_data.h"
#include "game/progress/game_config.h"

namespace brondix {

void LocalisedLabel::Read(bx::FieldReader& r) { r("key", key); }

void LocalisedLabel::OnEnable() {
    if (auto* l = GetComponent<bx::Label>()) l->text = LanguageData::Text(key, GameConfig::LanguageIndex());
}

}  // namespace brondix
