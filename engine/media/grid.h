#pragma once
// Lays out the active children of its object in rows and columns of equal cells, in child
// order, starting at the top-left of its widget's rectangle (or around its origin without one).
// Inactive children take no cell, so hiding a tile closes the gap.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bx {

class Grid : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;  // 0: as many as fit the widget's width (at least one)
    bool centered = false;  // centre the block of cells in the rectangle

    void Read(FieldReader& r) override;
    void LateUpdate() override { Arrange(); }
    // Sets the children's local positions; called by the layout too.
    void Arrange();
};

}  // namespace bx
