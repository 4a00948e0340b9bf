#pragma once
// A label of the scene whose text is a key of the language table, for the captions the scene's
// language component does not list (the coin shop's title, the online reward's). It is filled
// whenever it is shown, so a panel hidden at the start reads right from its first frame. An
// unknown key is logged and shows its own name.
#include <string>

#include "engine/core/component.h"

namespace brondix {

class LocalisedLabel : public bx::Component {
public:
    std::string key;

    void Read(bx::FieldReader& r) override;
    void OnEnable() override;
};

}  // namespace brondix
