#pragma once
// The media subsystem: a window (or an offscreen surface), input, and drawing of the world and
// the interface each frame. The world is drawn through the main Camera; the interface canvases
// (1280x720 logical pixels) are drawn over it. The same drawing code serves a window and the
// offscreen target, which needs no display at all.
//
// A window takes an accelerated renderer, unless its GL driver rasterises on the CPU (then SDL's
// software renderer is as fast and far smaller); SDL_VIDEODRIVER and SDL_RENDER_DRIVER are
// respected. Offscreen is a software renderer on a surface.
//
// Keys of its own: F11 flips fullscreen, F3 flips the debug draw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/media/canvas_space.h"
#include "engine/media/input.h"

namespace bx {

class Renderer;
class PointerTarget;

struct MediaOptions {
    bool offscreen = false;    // draw into a surface; no window, no video driver
    int width = kCanvasWidth;  // window or surface size in pixels
    int height = kCanvasHeight;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    std::string title = "Brondix";
};

class Media : public Subsystem {
public:
    explicit Media(MediaOptions options = {});
    ~Media() override;
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;

    // False when neither a window nor a software renderer could be made (see error()).
    bool ok() const { return _renderer != nullptr; }
    const std::string& error() const { return _error; }
    bool offscreen() const { return _options.offscreen; }
    static Media* Current();

    Input input;

    void BeginFrame() override;
    void Draw() override;
    void EndFrame() override;

    void SetFullscreen(bool on);
    bool fullscreen() const { return _fullscreen; }
    // The canvas placement of the last drawn frame (or of the current output size before one).
    CanvasMapping mapping() const;
    // Window size in window coordinates (the surface size offscreen).
    Vec2 WindowSize() const;
    // A window position (as mouse events give it) to canvas space.
    Vec2 WindowToCanvas(Vec2 window) const;

    // Reads the last drawn frame and writes it as a PNG; false (after a log line) on failure.
    bool SaveScreenshotPng(const std::string& path);

    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint32_t> argb;  // 0xAARRGGBB, rows top to bottom
    };
    // The last drawn frame at the output size.
    Result<Pixels> ReadPixels() const;
    // Rendered texts kept for reuse: one per text, size and alignment drawn on recent frames.
    size_t cachedTextCount() const;

    // The windowed main loop: frames with real time until quit, paced at the target frame rate
    // (by vsync where the display gives it). Returns the process exit code.
    int Run(Engine& engine);

    // Milliseconds from construction to the end of the first presented frame; -1 before it.
    double firstFrameMs() const { return _firstFrameMs; }

private:
    void HandleEvents();
    void DispatchPointer();

    MediaOptions _options;
    std::string _error;
    struct Platform;  // the window or the offscreen surface
    std::unique_ptr<Platform> _platform;
    std::unique_ptr<Renderer> _renderer;
    bool _fullscreen = false;
    int _windowedW = 0, _windowedH = 0;  // restored when leaving fullscreen
    bool _vsync = false;
    bool _softwareGl = false;  // the GL driver was a CPU rasteriser, so it was set aside
    uint64_t _createdAt = 0;
    double _firstFrameMs = -1;
    Ref<PointerTarget> _pressed;
    Media* _previous = nullptr;
};

// The current media subsystem's screenshot; false without one.
bool SaveScreenshotPng(const std::string& path);

}  // namespace bx
