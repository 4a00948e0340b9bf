/*
 * Places the interface tree in canvas space and answers pointer hits from that placement. Compute
 * walks down from each canvas in sort order, composing transforms and group alpha from parent to
 * child, and lists enabled widgets from back to front. The walk also stores each widget's matrix,
 * which ContainsCanvasPoint and CanvasCorners read, so their answers are as old as the last walk.
 */
#include "engine/media/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/canvas_space.h"
#include "engine/media/grid.h"

namespace bx {

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The inverse offset is the inverted 2x2 part applied to the old offset, negated.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

void Widget::Read(FieldReader& r) {
    r("size", size)("pivot", pivot)("anchor", anchor)("depth", depth)("color", color)("raycastTarget", raycastTarget);
    r("groupAlpha", groupAlpha);
    // Read after color, so an explicit alpha replaces the one that came with the colour.
    if (r.Has("alpha")) {
        float a = color.a;
        r("alpha", a);
        color.a = a;
    }
}

bool Widget::ContainsCanvasPoint(Vec2 p) const {
    Vec2 local = _matrix.Inverse().Apply(p);
    Vec2 lo = RectMin(), hi = RectMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

void Widget::CanvasCorners(Vec2 out[4]) const {
    Vec2 lo = RectMin(), hi = RectMax();
    out[0] = _matrix.Apply({lo.x, lo.y});
    out[1] = _matrix.Apply({hi.x, lo.y});
    out[2] = _matrix.Apply({hi.x, hi.y});
    out[3] = _matrix.Apply({lo.x, hi.y});
}

void Canvas::Read(FieldReader& r) { r("sortOrder", sortOrder); }

namespace {

struct Walker {
    UiLayout& out;

    void Visit(Object* o, const Affine2& parentM, Vec2 parentSize, Vec2 parentPivot, float alpha) {
        if (!o->activeInHierarchy()) return;
        Widget* w = o->GetComponent<Widget>();
        // Arranged before the children are visited, so what the grid changes on them counts in
        // this same pass.
        if (Grid* g = o->GetComponent<Grid>(); g && g->IsActiveAndEnabled()) g->Arrange();
        Vec2 anchor = w ? w->anchor : Vec2{0.5f, 0.5f};
        Vec3 lp = o->transform.localPosition(), ls = o->transform.localScale();
        float fb = w ? w->feedbackScale : 1.0f;
        // Measured from the parent's pivot. With a 200x100 parent pivoted at its centre, anchor
        // (1, 1) and local position (-10, -10) give (90, 40).
        Vec2 origin{(anchor.x - parentPivot.x) * parentSize.x + lp.x, (anchor.y - parentPivot.y) * parentSize.y + lp.y};
        Affine2 m = parentM * Affine2::TRS(origin, o->transform.localRotation().AngleZ(), {ls.x * fb, ls.y * fb});
        // An object without a widget hands down a zero size, so its children's anchors shift
        // nothing.
        Vec2 size{}, pivot{0.5f, 0.5f};
        if (w) {
            w->SetCanvasMatrix(m);
            size = w->size;
            pivot = w->pivot;
            alpha *= w->groupAlpha;
            // A disabled widget is left out of the order but still places its children and fades
            // them by its groupAlpha.
            if (w->IsActiveAndEnabled()) out.order.push_back({w, alpha});
        }
        VisitChildren(o, m, size, pivot, alpha);
    }

    void VisitChildren(Object* o, const Affine2& m, Vec2 size, Vec2 pivot, float alpha) {
        size_t n = o->childCount();
        if (n == 0) return;
        std::vector<std::pair<int, Object*>> kids;
        kids.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            Object* c = o->Child(i);
            Widget* cw = c->GetComponent<Widget>();
            kids.emplace_back(cw ? cw->depth : 0, c);
        }
        // The stable sort keeps siblings of equal depth in child order; a child without a widget
        // counts as depth 0.
        std::stable_sort(kids.begin(), kids.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (auto& [d, c] : kids) Visit(c, m, size, pivot, alpha);
    }
};

}  // namespace

std::vector<Canvas*> UiLayout::Canvases(World& world) {
    std::vector<Canvas*> cs = world.FindComponents<Canvas>();
    std::stable_sort(cs.begin(), cs.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return cs;
}

UiLayout UiLayout::Compute(World& world) {
    UiLayout layout;
    Walker walker{layout};
    for (Canvas* c : Canvases(world))
        walker.VisitChildren(c->object(), Affine2{}, {float(kCanvasWidth), float(kCanvasHeight)}, {0.5f, 0.5f}, 1.0f);
    return layout;
}

Widget* HitTest(World& world, Vec2 canvasPoint) {
    UiLayout layout = UiLayout::Compute(world);
    // Walked backwards because the widget drawn last lies on top.
    for (auto it = layout.order.rbegin(); it != layout.order.rend(); ++it)
        if (it->widget->raycastTarget && it->widget->ContainsCanvasPoint(canvasPoint)) return it->widget;
    return nullptr;
}

}  // namespace bx
