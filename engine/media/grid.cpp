/*
 * Places active children in equal cells, filling each row from left to right and the rows
 * downwards. Arrange works out the columns, then the size and corner of the whole block, then
 * turns each cell's centre into a local position that allows for the child's own pivot and anchor.
 */
#include "engine/media/grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/media/widget.h"

namespace bx {

void Grid::Read(FieldReader& r) { r("cellSize", cellSize)("spacing", spacing)("columns", columns)("centered", centered); }

void Grid::Arrange() {
    Object* o = object();
    Widget* self = o->GetComponent<Widget>();
    Vec2 size = self ? self->size : Vec2{}, pivot = self ? self->pivot : Vec2{0.5f, 0.5f};
    std::vector<Object*> cells;
    for (size_t i = 0; i < o->childCount(); ++i)
        if (o->Child(i)->activeSelf()) cells.push_back(o->Child(i));
    if (cells.empty()) return;

    int cols = columns;
    // Each column but the last needs a gap, so one spacing is added to the width: 430 wide with
    // cells of 100 and spacing 10 gives 440 / 110 = 4.
    if (cols <= 0) cols = std::max(1, int(std::floor((size.x + spacing.x) / (cellSize.x + spacing.x))));
    // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows.
    int rows = int((cells.size() + size_t(cols) - 1) / size_t(cols));
    // A single short row is centred by the cells it has, not by the full column count.
    int usedCols = std::min<int>(cols, int(cells.size()));
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    // Top-left of the block in the grid's own frame (origin at its pivot).
    Vec2 topLeft{-pivot.x * size.x, (1 - pivot.y) * size.y};
    if (centered) topLeft = {topLeft.x + (size.x - blockW) * 0.5f, topLeft.y - (size.y - blockH) * 0.5f};

    for (size_t i = 0; i < cells.size(); ++i) {
        int col = int(i) % cols, row = int(i) / cols;
        Object* c = cells[i];
        Widget* cw = c->GetComponent<Widget>();
        Vec2 anchor = cw ? cw->anchor : Vec2{0.5f, 0.5f};
        Vec2 cpivot = cw ? cw->pivot : Vec2{0.5f, 0.5f};
        Vec2 csize = cw ? cw->size : cellSize;
        // Centre of the cell, then the child's pivot within a cell-sized rectangle.
        Vec2 centre{topLeft.x + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                    topLeft.y - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
        Vec2 at{centre.x + (cpivot.x - 0.5f) * csize.x, centre.y + (cpivot.y - 0.5f) * csize.y};
        // Local positions are measured from the anchor point.
        Vec2 anchorPt{(anchor.x - pivot.x) * size.x, (anchor.y - pivot.y) * size.y};
        Vec3 lp = c->transform.localPosition();
        // Keeps the child's own z.
        c->transform.SetLocalPosition({at.x - anchorPt.x, at.y - anchorPt.y, lp.z});
    }
}

}  // namespace bx
