#pragma once
// Interface widgets live in the object tree under an object carrying a Canvas. A widget's
// transform is read in canvas space: its local position (logical pixels, y up) is measured from
// its anchor, a point of the parent widget's rectangle given in fractions of it (0.5, 0.5 is the
// centre); the rectangle `size` sits around the widget's own pivot. Rotation about z and scale
// apply about the pivot. Draw order is tree order, siblings sorted by `depth`; pointer hits go
// to the topmost active widget that is a raycast target.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bx {

class Renderer;
class World;
class Canvas;

// A 2-D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const;
    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

class Widget : public Component {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchor{0.5f, 0.5f};
    int depth = 0;
    Color color = Color::White();
    bool raycastTarget = false;
    // Multiplies the alpha of this widget and everything below it (fading a whole panel).
    float groupAlpha = 1;

    void Read(FieldReader& r) override;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Rectangle in the widget's own frame (origin at the pivot).
    Vec2 RectMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    Vec2 RectMax() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }

    // Placement from the last layout: own frame to canvas space.
    const Affine2& canvasMatrix() const { return _matrix; }
    void SetCanvasMatrix(const Affine2& m) { _matrix = m; }  // by the layout
    Vec2 CanvasPosition() const { return _matrix.Apply({0, 0}); }
    bool ContainsCanvasPoint(Vec2 p) const;
    // The four corners in canvas space: bottom-left, bottom-right, top-right, top-left.
    void CanvasCorners(Vec2 out[4]) const;

    // Drawn in tree order with the alpha of its ancestors multiplied in.
    virtual void DrawWidget(Renderer&, float /*inheritedAlpha*/) {}

    // A draw-time scale about the pivot (button press feedback), not part of the transform.
    float feedbackScale = 1;

private:
    Affine2 _matrix;
};

// The root of an interface tree: its rectangle is the whole canvas. Canvases draw over the
// world in `sortOrder`, then in tree order.
class Canvas : public Component {
public:
    int sortOrder = 0;
    void Read(FieldReader& r) override;
};

// Layout of every active canvas: the widgets in draw order, each placed.
struct UiLayout {
    struct Entry {
        Widget* widget;
        float alpha;  // product of the group alpha of the widget and its ancestors
    };
    std::vector<Entry> order;

    // Runs grids first, then places every widget.
    static UiLayout Compute(World& world);
    static std::vector<Canvas*> Canvases(World& world);
};

// The topmost active raycast-target widget under a canvas point, or none.
Widget* HitTest(World& world, Vec2 canvasPoint);

}  // namespace bx
