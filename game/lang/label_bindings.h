#pragma once
// A scene component that fills labels from the language table: each field links one label of the
// scene and names the key it shows. Shared by the two scenes' language components.
#include <span>

#include "engine/core/fields.h"
#include "engine/media/label.h"
#include "game/lang/language_data.h"

namespace brondix {

template <class Owner>
struct LabelBinding {
    const char* field;
    bx::Link<bx::Label> Owner::*label;
    TextKey key;  // TextKey(kTextKeyCount) for a field that is never filled
};

// Reads every binding's link (an object path to a Label; "" leaves it unfilled).
template <class Owner>
void ReadLabelLinks(bx::FieldReader& r, Owner& owner, std::span<const LabelBinding<Owner>> bindings) {
    for (const auto& b : bindings) r(b.field, owner.*b.label);
}

// Sets each linked label to its key's text at `langid`; an unlinked one is left as it is.
template <class Owner>
void FillLabels(Owner& owner, std::span<const LabelBinding<Owner>> bindings, int langid) {
    for (const auto& b : bindings) {
        if (b.key == TextKey(kTextKeyCount)) continue;
        if (bx::Label* label = (owner.*b.label).get()) label->text = LanguageData::Text(b.key, langid);
    }
}

}  // namespace brondix
