#pragma once
// The fixed logical canvas the interface is laid out on, and its mapping into a window of any
// size: scaled uniformly to fit, centred, with bars on the two remaining sides. Canvas space has
// its origin at the canvas centre, x right and y up, in logical pixels.
#include "engine/core/math.h"

namespace bx {

constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 720;

struct CanvasMapping {
    Vec2 canvasSize{float(kCanvasWidth), float(kCanvasHeight)};
    Vec2 outputSize{float(kCanvasWidth), float(kCanvasHeight)};  // pixels of the window or target
    float scale = 1;    // output pixels per canvas pixel
    Vec2 offset{};      // output pixel of the canvas's top-left corner

    static CanvasMapping Fit(Vec2 canvasSize, Vec2 outputSize);

    // Canvas space to output pixels (origin top-left, y down) and back.
    Vec2 ToOutput(Vec2 canvas) const {
        return {offset.x + (canvas.x + canvasSize.x * 0.5f) * scale,
                offset.y + (canvasSize.y * 0.5f - canvas.y) * scale};
    }
    Vec2 ToCanvas(Vec2 output) const {
        return {(output.x - offset.x) / scale - canvasSize.x * 0.5f,
                canvasSize.y * 0.5f - (output.y - offset.y) / scale};
    }
    bool Contains(Vec2 canvas) const {
        return canvas.x >= -canvasSize.x * 0.5f && canvas.x <= canvasSize.x * 0.5f &&
               canvas.y >= -canvasSize.y * 0.5f && canvas.y <= canvasSize.y * 0.5f;
    }
};

inline CanvasMapping CanvasMapping::Fit(Vec2 canvasSize, Vec2 outputSize) {
    CanvasMapping m;
    m.canvasSize = canvasSize;
    m.outputSize = outputSize;
    float sx = outputSize.x / canvasSize.x, sy = outputSize.y / canvasSize.y;
    m.scale = sx < sy ? sx : sy;
    if (m.scale <= 0) m.scale = 1;
    m.offset = {(outputSize.x - canvasSize.x * m.scale) * 0.5f, (outputSize.y - canvasSize.y * m.scale) * 0.5f};
    return m;
}

}  // namespace bx
