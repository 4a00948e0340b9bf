#pragma once
// The base of every placeable prop: its catalogue id. Hazards that stand on prop places derive
// from it; other prop templates carry a plain one beside their own components.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/common/catalogue_ids.h"

namespace brondix {

class Props : public bx::Component {
public:
    int propID = CatalogueIds::NO_PROP;

    void Read(bx::FieldReader& r) override { r("propID", propID); }
};

}  // namespace brondix
