#pragma once
// Debug shapes in world space, queued by anyone during the frame and drawn over the world when
// debug drawing is on (F3 flips it). A provider set by the application fills the queue each
// drawn frame, so the media layer needs no knowledge of physics.
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace bx {

class DebugDraw {
public:
    struct Line {
        Vec3 a, b;
        Color color;
    };
    struct Circle {
        Vec3 center;
        float radius;
        Color color;
    };
    struct Polygon {
        std::vector<Vec3> points;
        Color color;
        bool filled;
    };

    static DebugDraw& Global();

    bool enabled = false;
    // Called once per drawn frame while enabled, before the queue is drawn.
    std::function<void(DebugDraw&)> provider;

    void AddLine(Vec3 a, Vec3 b, Color c = {0, 1, 0, 1}) { lines.push_back({a, b, c}); }
    void AddCircle(Vec3 center, float radius, Color c = {0, 1, 0, 1}) { circles.push_back({center, radius, c}); }
    void AddPolygon(std::vector<Vec3> points, Color c = {0, 1, 0, 1}, bool filled = false) {
        polygons.push_back({std::move(points), c, filled});
    }
    void Clear() {
        lines.clear();
        circles.clear();
        polygons.clear();
    }

    std::vector<Line> lines;
    std::vector<Circle> circles;
    std::vector<Polygon> polygons;
};

}  // namespace bx
